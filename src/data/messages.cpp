#include "data/messages.h"

#include "data/language.h"

#include <map>

namespace zephal {

namespace {

// Built-in French texts, UTF-8.
const std::map<int, std::string>& frenchTable() {
    static const std::map<int, std::string> table = {
        {65073, "Editeur de plan de vol pour Fly!II - version 1.50"},
        {65075, "Erreur lors du chargement de %s.  \r\nLe programme est arrété"},
        {65076, "Fichier %s absent.  \r\nLes zones de contrôles ne seront pas affcihées"},
        {65077, "Mauvaise version de ATSROUTE.POD \r\nVous pouvez le télécharger sur Avirel"},
        {65080, "Wetterbox non trouvé"},
        {65081, "Fichier %s non trouvé"},
        {65084, "Vous devez redémarrer Zephal !\r\nYou must start again Zephal !"},
        {65085, "%s chargé dans METAR\\metar.txt"},
        {65098, "Vous devez initialiser le répertoire de Fly!II"},
        {65099, "Vous devez initialiser le répertoire de Wetterbox"},
    };
    return table;
}

// Built-in French texts without a number, UTF-8.
const std::map<std::string, std::string, std::less<>>& frenchTexts() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"hitCount", "%d réponses"},
        {"aircraftNotInstalled", "L'avion %s n'est pas installé."},
        {"noAircraft", "pas d'avion"},
        {"scfFileError", "Erreur dans le fichier %s"},
        {"scfCount", "%d SCF lus"},
    };
    return table;
}

}  // namespace

const std::string& frenchTxt(std::string_view key) {
    static const std::string empty;
    const auto& table = frenchTexts();
    auto it = table.find(key);
    return it == table.end() ? empty : it->second;
}

const std::string& Txt(std::string_view key) {
    if (const std::string* t = currentLanguage().text(std::string(key))) return *t;
    return frenchTxt(key);
}

std::vector<std::string> textKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, text] : frenchTexts()) keys.push_back(key);
    return keys;
}

const std::vector<int>& messageNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> v;
        for (const auto& [no, text] : frenchTable()) v.push_back(no);
        return v;
    }();
    return numbers;
}

const std::string& frenchMsg(int no) {
    static const std::string empty;
    const auto& table = frenchTable();
    auto it = table.find(no);
    return it == table.end() ? empty : it->second;
}

const std::string& Msg(int no) {
    if (const std::string* t = currentLanguage().message(no)) return *t;
    return frenchMsg(no);
}

std::string MsgFormat(int no, const std::string& arg) {
    const std::string& fmt = Msg(no);
    std::string out;
    out.reserve(fmt.size() + arg.size());
    bool filled = false;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size()) {
            char c = fmt[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            if ((c == 's' || c == 'd') && !filled) {
                out += arg;
                filled = true;
                ++i;
                continue;
            }
        }
        out += fmt[i];
    }
    return out;
}

}  // namespace zephal
