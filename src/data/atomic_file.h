#pragma once
// Replacing a file in one step: a reader sees the old contents or the new, never half a file.
#include <string>
#include <string_view>

namespace zephal {

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over
// path. A path that is a symbolic link keeps the link: the file it names is replaced. An existing
// file without write permission (no write bit in its mode, as a read-only file has) is refused.
// Returns false (errorText set when given, path left untouched, no temporary file left) on any
// failure.
// The temporary file is ".<name>.zephal-tmp-XXXXXX" beside the file replaced, locked while it is
// written; one that a save killed part-way left behind (no longer locked) is removed by the next
// save of the same file.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* errorText = nullptr);

// The start of the temporary files' names for the file `name` (no folder): ".<name>.zephal-tmp-".
std::string atomicTempPrefix(const std::string& name);

// For tests: called with the temporary file's path once it holds the bytes, before they are
// flushed and renamed into place (a test stops a child process there).
extern void (*atomicWriteHook)(const std::string& tempPath);

// Whether writeFileAtomic would get past its checks of path (its links, a read-only file), for a
// caller that must know before it does anything else; errorText as writeFileAtomic sets it.
bool fileReplaceable(const std::string& path, std::string* errorText = nullptr);

}  // namespace zephal
