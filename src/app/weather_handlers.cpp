// The main tool bar's tools: METAR download, the weather tool, aerodrome charts, the flight trace
// and the version box; and the overlays of the user waypoints, the trace and the procedure preview.
#include "grid_view.h"
#include "guarded.h"
#include "zel_view.h"
#include "map_handlers.h"
#include "scenery_handlers.h"
#include "search_handlers.h"
#include "wptdex_handlers.h"

#include "data/settings.h"
#include "data/file_read.h"
#include "data/messages.h"
#include "data/prompts.h"
#include "data/sim_path.h"
#include "map/tool_layers.h"
#include "tools/charts.h"
#include "tools/metar_download.h"
#include "tools/sidstar.h"
#include "tools/trace.h"
#include "tools/user_waypoints.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QProcess>
#include <QToolButton>
#include <QUrl>

#include <ctime>

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The map reads the user-waypoint table by the columns the table's own module fills.
static_assert(zephal::WptdexKeyCol == zephal::dexcol::Key && zephal::WptdexNameCol == zephal::dexcol::Name &&
              zephal::WptdexTypeCol == zephal::dexcol::Usage && zephal::WptdexLatCol == zephal::dexcol::Lat &&
              zephal::WptdexLonCol == zephal::dexcol::Lon);

}  // namespace

void TFormZelView::btnMETAR_Click() {
    // One download at a time: the button stays disabled until it ends.
    if (metarJob.running()) return;
    zephal::MetarDownload d;
    d.host = settings_->MetarHost;
    d.port = settings_->MetarPort;
    d.remoteFile = zephal::metarCycleFileName(std::time(nullptr));
    d.target = simFile("METAR\\metar.txt");
    d.useNetTimeout(settings_->NetTimeout);
    d.cancel = &metarJob.cancelFlag();
    tools_->btnMETAR_->setEnabled(false);
    metarJob.start([this, d] {
        const zephal::MetarResult r = zephal::downloadMetar(d);
        // Back on the window's thread; dropped if the window is gone by then.
        QMetaObject::invokeMethod(this, [this, r, d] { guarded(prompts, [&] { metarDone(r, d); }); },
                                  Qt::QueuedConnection);
    });
}

void TFormZelView::metarDone(const zephal::MetarResult& r, const zephal::MetarDownload& d) {
    metarJob.finish();
    tools_->btnMETAR_->setEnabled(true);
    if (r.outcome == zephal::MetarOutcome::Cancelled) return;
    const zephal::MetarNotice notice = zephal::metarNotice(r, d);
    prompts.message(notice.information ? zephal::MsgKind::Information : zephal::MsgKind::Error, notice.text);
    if (!zephal::fileExists(d.target)) return;
    // The list changes only once the whole file has been read.
    std::optional<std::vector<std::string>> lines = zephal::readTextFileLines(d.target);
    if (!lines) {
        prompts.message(zephal::MsgKind::Error, zephal::Msg(zephal::msg::MetarUnreadable));
        return;
    }
    tools_->gMetarList = std::move(*lines);
}

void TFormZelView::btnWetterboxClick() {
    const std::string exe =
        settings_->WetterboxDir.empty() ? std::string() : zephal::simPath(settings_->WetterboxDir, "Wetterbox.exe");
    if (!zephal::fileExists(exe)) {
        prompts.message(zephal::MsgKind::Warning, zephal::Msg(zephal::msg::WetterboxNotFound));
        return;
    }
    if (!QProcess::startDetached(q(exe), {}, q(settings_->WetterboxDir)))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::LaunchFailed, "Wetterbox.exe"));
}

void TFormZelView::btnSIAClick() {
    const zephal::Grid& g = search_->findGrid->grid();
    const std::string& ident = g.Cells(1, g.Row());
    if (!zephal::frenchAerodromeIdent(ident)) return;  // the site has charts of French aerodromes only
    if (!zephal::validHostName(settings_->ChartHost)) {
        prompts.message(zephal::MsgKind::Error,
                        zephal::MsgFormat(zephal::msg::BadAddress, "ChartHost=" + settings_->ChartHost));
        return;
    }
    const std::optional<std::string> name = zephal::chartAerodromeName(g, g.Row());
    const std::optional<std::string> address =
        zephal::chartAddress(settings_->ChartHost, tools_->cbSIA->currentIndex(), ident, name.value_or(std::string()));
    if (!address) {
        // Only the VAC folder needs the name: it is missing or the row has no airport.
        prompts.message(zephal::MsgKind::Warning, zephal::MsgFormat(zephal::msg::ChartNoAirport, ident));
        return;
    }
    const QUrl url(q(*address), QUrl::StrictMode);
    if (!(tools_->openAddress ? tools_->openAddress(url) : QDesktopServices::openUrl(url)))
        prompts.message(zephal::MsgKind::Error, zephal::MsgFormat(zephal::msg::ChartOpenFailed, *address));
}

void TFormZelView::btnTraceClick() {
    std::optional<std::string> chosen =
        prompts.openFile({}, simFile("modules"), zephal::Msg(zephal::msg::FilterFile) + "|*.csv", "csv");
    if (!chosen) return;
    zephal::loadTraceFile(dex_->TraceGrid->grid(), *chosen);
    if (settings_->sw.ShowTrace) repaintMap();
}

void TFormZelView::btnVersionClick() { prompts.message(zephal::MsgKind::Information, zephal::Msg(zephal::msg::AboutText)); }

void TFormZelView::DrawUserWaypoints(zephal::PaintContext& ctx) {
    zephal::DrawUserWaypoints(ctx, dex_->WPTDEXGrid->grid());
}

void TFormZelView::DrawTrace(zephal::PaintContext& ctx) {
    zephal::DrawTrace(ctx, zephal::tracePoints(dex_->TraceGrid->grid()));
}

void TFormZelView::DrawSidStar(zephal::PaintContext& ctx) { zephal::DrawSidStar(ctx, sidStarPreviewLine()); }

// Turns the preview's points into the type the map's line drawing takes, in the same order; an
// empty preview gives an empty line.
std::vector<zephal::TracePoint> TFormZelView::sidStarPreviewLine() const {
    std::vector<zephal::TracePoint> line;
    for (const zephal::GeoPoint& p : sidStarPreview()) line.push_back({p.lat, p.lon});
    return line;
}
