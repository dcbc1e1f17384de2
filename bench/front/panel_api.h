// The panel editor's requests on the live server: the served panel as the
// page edits it, each edit, undo, redo and save, and the palette of gauges
// to add.
//
//   GET  /api/panel                        the panel: revision, windows with their keys and gauges
//   POST /api/panel/place?revision=R&line=L&x=X&y=Y[&width=W][&height=H]
//   POST /api/panel/parameters?revision=R&line=L[&value=TEXT]     (no value: none)
//   POST /api/panel/remove?revision=R&line=L
//   POST /api/panel/add?revision=R&window=S&gauge=M!G&x=X&y=Y[&width=W][&height=H][&parameters=TEXT]
//   POST /api/panel/key?revision=R&window=S&key=K[&value=V]      (no value: the key's line goes)
//   POST /api/panel/title?revision=R&window=S&title=T
//   POST /api/panel/add-window?revision=R&title=T[&ident=I][&size_mm=W,H][&position=P][&visible=0|1]
//   POST /api/panel/remove-window?revision=R&window=S
//   POST /api/panel/undo?revision=R, /api/panel/redo?revision=R
//   POST /api/panel/save?revision=R[&name=FILE]                   (FILE beside the panel file)
//   GET  /api/palette                      the gauges that may be added, with their reference notes
//   GET  /api/palette/face?gauge=M!G       a gauge's face (PNG)
//
// Gauges are named by their line of the panel file (L), windows by their
// section's header line (S), as /api/panel gives them; R is the revision
// the page last saw.  Every edit answers the panel as it is after it.
// Refusals: 400 for a malformed parameter, 409 for a stale revision or a
// session that shows a scenario's own panel, 422 for an edit the panel
// cannot take (the panel unchanged), each with {"error": ...}.
#pragma once

#include <httplib.h>

#include <span>
#include <string>
#include <string_view>

#include "bench/front/live_session.h"
#include "bench/front/queries.h"

namespace bench {

Json panel_json(const LiveSession::View& v);

// The edit actions, by the last part of their path.
std::span<const std::string_view> panel_edit_actions();
// Carries out one; throws Refusal.
Json panel_edit(LiveSession& session, std::string_view action, const httplib::Request& req);

Json palette_json(LiveSession::View& v);
// Throws Refusal for a gauge that is not in the palette.
std::string palette_face(LiveSession::View& v, const std::string& gauge);

}  // namespace bench
