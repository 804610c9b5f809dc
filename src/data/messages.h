#pragma once
// The program's numbered messages, in French, keyed by their numbers; a loaded language module
// replaces them.
#include <string>
#include <vector>

namespace zephal {

// Names of the message numbers; the numbers are the keys of the table and of a language module's
// [Messages], so they never change.
namespace msg {
// Start-up, archives, folders
inline constexpr int WindowTitle = 65073;
inline constexpr int ArchiveLoadFailed = 65075;
inline constexpr int BoundariesMissing = 65076;
inline constexpr int AirwaysWrongVersion = 65077;
inline constexpr int WetterboxNotFound = 65080;
inline constexpr int FileNotFound = 65081;
inline constexpr int RestartNeeded = 65084;
inline constexpr int MetarLoaded = 65085;
inline constexpr int AskFlyFolder = 65098;
inline constexpr int AskWetterboxFolder = 65099;
inline constexpr int FlyFolderRefused = 65100;
inline constexpr int NoNavigationData = 65101;
// Waypoint lists and ground routes
inline constexpr int DexNotWaypointList = 65110;
inline constexpr int FileTooLarge = 65111;
inline constexpr int DexBadCell = 65112;
inline constexpr int DexBadPosition = 65113;
inline constexpr int DexRowBadPosition = 65114;
inline constexpr int SaveFailed = 65115;
inline constexpr int AtcHeadingNotANumber = 65116;
inline constexpr int AtcBadText = 65117;
inline constexpr int AtcBadPoint = 65118;
inline constexpr int AtcRunwayNotNumbered = 65119;
inline constexpr int ConfirmDeleteRow = 65120;
inline constexpr int AtcReplaceUnloaded = 65121;
inline constexpr int AtcBackupFailed = 65122;
inline constexpr int ReadFailed = 65123;
inline constexpr int AtcLinesSkipped = 65124;
inline constexpr int DexTooManyRows = 65130;
// Situation files, start-up options and Persistent World
inline constexpr int AutosaveWritten = 65300;
inline constexpr int AutosaveMissing = 65301;
inline constexpr int StartPositionNotFound = 65302;
inline constexpr int StartOptionsWarning = 65303;
inline constexpr int AircraftNotInstalled = 65304;
inline constexpr int SitFilter = 65305;
inline constexpr int PlanFilter = 65306;
inline constexpr int TemplateTooShort = 65307;
inline constexpr int BadDepartureTime = 65308;
inline constexpr int SitBadShape = 65309;
inline constexpr int StartFileUnreadable = 65310;
inline constexpr int WriteFailed = 65311;
inline constexpr int PlanNoWaypoints = 65312;
inline constexpr int PlanTagMissing = 65313;
inline constexpr int PlanBadDateTime = 65314;
inline constexpr int OpenFailed = 65315;
inline constexpr int AutosavePositionUnreadable = 65316;
inline constexpr int PlanEmpty = 65317;
inline constexpr int SavePlanTitle = 65318;
inline constexpr int OpenPlanTitle = 65319;
inline constexpr int PlanChanged = 65320;  // asked before unsaved plan changes are dropped
inline constexpr int AnswerYes = 65321;    // and its three buttons
inline constexpr int AnswerNo = 65322;
inline constexpr int AnswerCancel = 65323;
inline constexpr int PointOffEarth = 65330;
inline constexpr int StartNotValid = 65331;
inline constexpr int PointNameBad = 65332;
inline constexpr int AircraftNameBad = 65333;
inline constexpr int NfoNameBad = 65334;
// Texts filled in as the program runs
inline constexpr int HitCount = 65400;
inline constexpr int HitCountOne = 65404;
inline constexpr int NoAircraft = 65401;
inline constexpr int FileError = 65402;
inline constexpr int ScfCount = 65403;
// Scenery panel and coverage analysis
inline constexpr int SceneryHeight = 65410;
inline constexpr int SceneryWidth = 65411;
inline constexpr int ProcessingFiles = 65412;
inline constexpr int ScfUnreadable = 65413;
inline constexpr int CoverageTitle = 65414;
inline constexpr int CoverageLatMax = 65415;
inline constexpr int CoverageLatMin = 65416;
inline constexpr int CoverageLonMax = 65417;
inline constexpr int CoverageLonMin = 65418;
inline constexpr int CoverageLatCentre = 65419;
inline constexpr int CoverageLonCentre = 65420;
inline constexpr int CoverageNoPosition = 65421;
inline constexpr int LaunchFailed = 65422;
// METAR download, version, charts and the open dialog's filters
inline constexpr int MetarNoFile = 65430;
inline constexpr int MetarNoConnection = 65431;
inline constexpr int MetarBroken = 65432;
inline constexpr int MetarTimedOut = 65433;
inline constexpr int MetarEmpty = 65434;
inline constexpr int MetarTooLarge = 65435;
inline constexpr int MetarWriteFailed = 65436;
inline constexpr int MetarLoginRefused = 65437;
inline constexpr int MetarFailed = 65438;
inline constexpr int MetarUnreadable = 65439;
inline constexpr int AboutText = 65440;
inline constexpr int BadAddress = 65441;
inline constexpr int FilterFile = 65442;
inline constexpr int FilterPod = 65443;
inline constexpr int FilterCsv = 65444;
inline constexpr int ChartNoAirport = 65460;
inline constexpr int ChartOpenFailed = 65461;
// Procedures and the calculator
inline constexpr int SidStarNotFound = 65501;
inline constexpr int CalcNoIntersection = 65502;
inline constexpr int SidStarUnreadable = 65503;
inline constexpr int SidStarSaveFailed = 65504;
inline constexpr int SidStarBadText = 65505;
inline constexpr int SidStarTooShort = 65507;
inline constexpr int CalcNotANumber = 65508;
inline constexpr int CalcNoPosition = 65509;
inline constexpr int SidName = 65510;
inline constexpr int StarName = 65511;
inline constexpr int SidStarDateTitle = 65512;
inline constexpr int SidStarDatePrompt = 65513;
inline constexpr int SidStarOpenTitle = 65515;
inline constexpr int SidStarSaveTitle = 65516;
// Printed plan and position entry
inline constexpr int PrintTitle = 65800;
inline constexpr int PrintFromTo = 65801;
inline constexpr int PrintName = 65802;
inline constexpr int PrintSpeed = 65803;
inline constexpr int PrintCourse = 65804;
inline constexpr int PrintDuration = 65805;
inline constexpr int RangeDegLat = 65806;
inline constexpr int RangeDegLon = 65807;
inline constexpr int RangeMin = 65808;
inline constexpr int RangeSec = 65809;
}  // namespace msg

// UTF-8 text of message no (the built-in French unless a language module replaced it); "" if unknown.
const std::string& Msg(int no);
// Message no with its "%s" / "%d" filled in.
std::string MsgFormat(int no, const std::string& arg);
// The built-in French text of message no, whatever module is loaded; "" if unknown.
const std::string& frenchMsg(int no);
// Every message number of the built-in table, ascending.
const std::vector<int>& messageNumbers();

}  // namespace zephal
