#pragma once
// The "Avion" page: the installed aircraft and the chosen one's figures (aircraft_handlers.cpp).
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace zephal {
struct AircraftList;
}

struct AircraftPage {
    std::shared_ptr<zephal::AircraftList> aircraftList;  // the records live for the run
    std::vector<std::string> gFileList;
    int gAircraftCount = 0;
    double gCruiseSpeed = 0;

    QComboBox* cbAircraft = nullptr;
    QLineEdit *edInfo = nullptr, *edPod = nullptr, *edCroisiere = nullptr;
    QLineEdit *ed043a = nullptr, *ed044a = nullptr, *ed045a = nullptr, *edacid = nullptr, *edceil = nullptr;
};
