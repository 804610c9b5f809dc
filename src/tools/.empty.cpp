// Keeps the library non-empty until its folder has sources.
