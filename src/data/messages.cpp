/*
 * Supplies the program's message texts by number: a built-in French table holds the defaults and
 * the current language module overrides them one number at a time. The lookup asks the module
 * first, then the table, and ends with an empty text, so callers get a usable reference in every
 * case and need no null test. A formatting helper builds on that lookup and puts one argument into
 * the text. The list of numbers comes from the built-in table alone and ignores the loaded module.
 */
#include "data/messages.h"

#include "data/language.h"

#include <map>

namespace zephal {

namespace {

// Built-in French texts, UTF-8.
const std::map<int, std::string>& frenchTable() {
    // Built on the first call and constant afterwards. The key decides an entry's place, not the
    // source order: 65442 to 65444 are written after 65461 yet sort before it. A number entered
    // twice keeps only its first text, with no compile error, so a new entry needs a number that
    // is not used anywhere in the list. MsgFormat can complete a text with a single %s or %d; it
    // does not fill "%.2f" (65410) or a second placeholder (65800).
    static const std::map<int, std::string> table = {
        {65073, "Editeur de plan de vol pour Fly!II - version 1.50"},
        {65075, "Erreur lors du chargement de %s.  \r\nLe programme est arrété"},
        {65076, "Fichier %s absent.  \r\nLes zones de contrôles ne seront pas affichées"},
        {65077, "Mauvaise version de ATSROUTE.POD \r\nVous pouvez le télécharger sur Avirel"},
        {65080, "Wetterbox non trouvé"},
        {65081, "Fichier %s non trouvé"},
        {65084, "Vous devez redémarrer Zephal !\r\nYou must start again Zephal !"},
        {65085, "%s chargé dans METAR\\metar.txt"},
        {65098, "Vous devez initialiser le répertoire de Fly!II"},
        {65099, "Vous devez initialiser le répertoire de Wetterbox"},
        {65100, "Le dossier choisi ne contient pas fly2.exe."},
        {65101, "Aucune donnée de navigation n'a été trouvée dans le dossier \"%s\"."},
        // Waypoint lists and ground routes
        {65110, "Ce fichier n'est pas une liste de waypoints (DEX)"},
        {65111, "Fichier trop volumineux"},
        {65112, "Ligne %d : une cellule contient \";\" ou un saut de ligne"},
        {65113, "Ligne %d : la latitude ou la longitude n'est pas un nombre"},
        {65114, "La latitude ou la longitude de cette ligne n'est pas un nombre : le point du plan n'est pas modifié"},
        {65115, "Enregistrement impossible : %s"},
        {65116, "Le cap avion n'est pas un nombre"},
        {65117, "L'aérodrome, la piste et le nom du parking ne doivent contenir ni \";\" ni saut de ligne"},
        {65118, "Point %d : la latitude, la longitude ou le type n'est pas un nombre"},
        {65119, "La piste \"%s\" ne commence pas par un numéro : le cheminement n'est pas inversé"},
        {65120, "Attention vous allez supprimer une ligne !\r\nConfirmer ?"},
        {65121, "Le fichier ATCways.txt existe et n'a pas été chargé : l'enregistrer remplacerait toutes ses routes par celles de la liste.\r\nOK : le remplacer ; Annuler : ne rien enregistrer (chargez-le d'abord)"},
        {65122, "Copie de sauvegarde de ATCways.txt impossible, rien n'est enregistré : %s"},
        {65123, "Lecture impossible : %s"},
        {65124, "ATCways.txt : %d ligne(s) sans les six champs d'un cheminement, ignorée(s) ; elles ne seront pas réécrites"},
        {65130, "Liste trop longue : plus de %d waypoints"},
        // Situation files, start-up options and Persistent World
        {65300, "Le fichier autosave.sit a été enregistré."},
        {65301, "autosave.sit Absent"},
        {65302, "Position de départ non trouvé"},
        {65303, "Attention, vous modifier les options de démarrage de Fly!II"},
        {65304, "L'avion %s n'est pas installé."},
        {65305, "Fichier|*.sit"},
        {65306, "Fichier plan de vol|*.sit|Tous fichiers|*.*"},
        {65307, "Le modèle %s est incomplet : il lui faut au moins 163 lignes."},
        {65308, "Heure de départ invalide : l'heure va de 0 à 23 et la minute de 0 à 59."},
        {65309, "Le fichier %s n'a pas la forme attendue ; il n'a pas été modifié."},
        {65310, "Fichier de position de départ %s illisible."},
        {65311, "Impossible d'écrire %s ; le fichier précédent est conservé."},
        {65312, "Aucun point de passage dans %s ; le plan de vol n'a pas été modifié."},
        {65313, "Balise %s absente ou mal placée ; le plan de vol n'a pas été modifié."},
        {65314, "Date et heure de départ illisibles ; le plan de vol n'a pas été modifié."},
        {65315, "Impossible d'ouvrir %s"},
        {65316, "Position de départ illisible dans autosave.sit"},
        {65317, "Le plan de vol est vide."},
        {65318, "Enregistrer le plan de vol"},
        {65319, "Ouvrir un plan de vol"},
        {65320, "Le plan de vol a été modifié. Voulez-vous l'enregistrer ?"},
        {65321, "Oui"},
        {65322, "Non"},
        {65323, "Annuler"},
        {65330, "Le point %s a une position hors de la Terre ou une valeur qui n'est pas un nombre ; rien n'a été enregistré."},
        {65331, "Position de départ ou cap de l'avion non valable ; rien n'a été enregistré."},
        {65332, "Le nom du point %s contient <wpnt>, <indx>, une tabulation ou un saut de ligne : le plan ne pourrait pas être relu ; rien n'a été enregistré."},
        {65333, "Le nom de l'avion %s contient une balise du fichier (<wpnt>, <geop>...), une tabulation ou un saut de ligne : le plan ne pourrait pas être relu ; rien n'a été enregistré."},
        {65334, "Le nom du fichier NFO %s contient une balise du fichier (<wpnt>, <geop>...), une tabulation ou un saut de ligne : le plan ne pourrait pas être relu ; rien n'a été enregistré."},
        // Texts the program fills in as it runs: the hit count, the aircraft box before a choice,
        // the scenery files' reading
        {65400, "%d réponses"},
        {65401, "pas d'avion"},
        {65402, "Erreur dans le fichier %s"},
        {65403, "%d SCF lus"},
        {65404, "%d réponse"},
        // Scenery panel and coverage analysis
        {65410, "Haut. = %.2f"},
        {65411, "Larg. = %.2f"},
        {65412, "Traitement fichier(s)"},
        {65413, "Fichier(s) SCF illisible(s) : %s"},
        {65414, "Analyse 'coverage'"},
        {65415, "Latitude maxi :"},
        {65416, "Latitude mini :"},
        {65417, "Longitude maxi :"},
        {65418, "Longitude mini :"},
        {65419, "Latitude centre"},
        {65420, "Longitude centre"},
        {65421, "Aucune position trouvée : pas d'étendue à donner"},
        {65422, "Impossible de lancer %s"},
        // METAR download, charts, version
        {65430, "%s absent du serveur METAR.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65431, "Connexion au serveur METAR %s impossible.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65432, "Transfert de %s interrompu.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65433, "Le serveur METAR %s ne répond plus.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65434, "%s reçu vide.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65435, "%s dépasse la taille admise.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65436, "Ecriture de METAR\\metar.txt impossible :\r\n%s"},
        {65437, "Le serveur METAR %s refuse la connexion anonyme.\r\nL'ancien METAR\\metar.txt est conservé."},
        {65438, "Téléchargement des METAR impossible :\r\n%s\r\nL'ancien METAR\\metar.txt est conservé."},
        {65439, "Lecture de METAR\\metar.txt impossible : les METAR chargés restent ceux d'avant."},
        {65440, "Zephal - Editeur de plan de vol pour Fly!II\r\nversion 1.50\r\n\r\nPar les développeurs de Zephal"},
        {65441, "Adresse non valable dans zel.ini : %s"},
        {65460, "Pas de carte VAC pour %s : choisissez la ligne de l'aérodrome, qui donne son nom."},
        {65461, "Impossible d'ouvrir %s : aucun navigateur ne l'a pris en charge."},
        // Captions of the open dialog's filters
        {65442, "Fichier"},
        {65443, "Archive POD"},
        {65444, "Fichier CSV|*.csv|Tous fichiers|*.*"},
        {65501, "Un ou plusieurs points du SID/STAR n'ont pas été trouvé dans \r\nvotre base de données. Ils ont "
                "été convertis en points \r\nutilisateurs (coLonne ID vide)."},
        {65502, "Point non trouvé. Intersection impossible. Vérifié la valeur \r\ndes 'radial'."},
        {65503, "Fichiers SID/STAR illisibles, ignorés :\r\n%s"},
        {65504, "Impossible d'enregistrer %s : l'ancien fichier reste intact."},
        {65505, "Un nom ou une cellule d'un fichier SID/STAR ne peut contenir ni « ; » ni retour à la ligne :\r\n%s"},
        {65507, "Fichier SID/STAR refusé, il a moins de deux lignes :\r\n%s"},
        {65508, "La distance et les radials doivent être des nombres."},
        {65509, "La ligne choisie n'a pas de position : aucun point n'est pris."},
        {65510, "Nom du départ"},
        {65511, "Nom de l'arrivée"},
        {65512, "Date de la mise à jour"},
        {65513, "Saisissez la date de mise à jour. De préférence la date du document officiel"},
        {65515, "Ouvrir un fichier SID/STAR"},
        {65516, "Enregistrer un fichier SID/STAR"},
        {65800, "Plan de vol de %s (%s)"},
        {65801, "%s à %s (%s)"},
        {65802, "Nom"},
        {65803, "Vitesse"},
        {65804, "Route"},
        {65805, "Durée"},
        {65806, "Erreur de saisie : valeur comprise entre 0 et 90"},
        {65807, "Erreur de saisie : valeur comprise entre 0 et 180"},
        {65808, "Erreur de saisie : valeur comprise entre 0 et 59"},
        {65809, "Erreur de saisie : valeur de 0 à moins de 60"},
    };
    // The table is static, so the reference outlives the call; frenchMsg relies on this when it
    // hands out references to the strings inside.
    return table;
}

}  // namespace

// The numbers come out in ascending order because std::map iterates by key. A number that only a
// language module defines is not in the list.
const std::vector<int>& messageNumbers() {
    // The lambda is called on the spot by the parentheses after its body, so the list is filled
    // once, while the static is initialised, and can then be const.
    static const std::vector<int> numbers = [] {
        std::vector<int> v;
        for (const auto& [no, text] : frenchTable()) v.push_back(no);
        return v;
    }();
    return numbers;
}

// Gives the French wording whatever module is loaded. Its references point into static data and
// stay valid when the language changes, unlike those Msg takes from a module.
const std::string& frenchMsg(int no) {
    // Returning a reference needs an object that outlives the call; a temporary empty string would
    // be gone on return.
    static const std::string empty;
    const auto& table = frenchTable();
    auto it = table.find(no);
    return it == table.end() ? empty : it->second;
}

// A module that translates only 65321 supplies that text, and the other numbers stay French. A
// module's text belongs to the current module, so the reference must not be kept across
// loadLanguageModule, setCurrentLanguage or resetLanguage; copy the string if it has to last
// longer.
const std::string& Msg(int no) {
    // Presence counts, not content: a module line "65321=" gives an empty text and hides "Oui".
    if (const std::string* t = currentLanguage().message(no)) return *t;
    return frenchMsg(no);
}

// Copies the text in one pass and puts arg in place of the first %s or %d. Both are treated alike
// and arg is already text, so a caller with a number converts it first: 65403 with "12" gives "12
// SCF lus".
std::string MsgFormat(int no, const std::string& arg) {
    const std::string& fmt = Msg(no);
    std::string out;
    // The result is never longer than this sum, since each replacement also removes its
    // placeholder.
    out.reserve(fmt.size() + arg.size());
    bool filled = false;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size()) {
            char c = fmt[i + 1];
            // Tested before the placeholder and consumed as a pair, so "%%s" gives a literal "%s"
            // and does not use up arg.
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Later placeholders stay visible: 65800 with "LFPO" gives "Plan de vol de LFPO (%s)".
            // The scan runs over fmt and not over out, so a "%s" inside arg is not replaced in
            // turn.
            if ((c == 's' || c == 'd') && !filled) {
                out += arg;
                filled = true;
                ++i;
                continue;
            }
        }
        // Also reached by a "%" at the very end or before another character, so "%.2f" passes
        // through unchanged.
        out += fmt[i];
    }
    return out;
}

}  // namespace zephal
