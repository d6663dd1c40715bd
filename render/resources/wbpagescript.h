#pragma once
// The script put into every page the program generates, once it has loaded.

#include <QString>

namespace wbresources {
// A function expression of (token, guard): the page's event listeners.
// Events are held until the channel script has connected them to the program.
QString pageScript();
// A function expression of (token), run in a world of its own in the
// control's page (never in a frame of it) before the page's scripts: a real
// click on a web or mail link (never one made by script) is kept from
// navigating and reported as a console message of the token followed by the
// link's address.
QString linkScript();
// A function expression of (token), run in a world of its own in every frame
// of a page before the frame's scripts: each real key pressed or let go in
// the frame is reported as a console message of the token, "keydown" or
// "keyup", the key code and three digits for Ctrl, Shift and Alt held
// ("keydown 118 000").
QString frameKeyScript();
// A function expression of (token, body, title, state, current), run
// in the control's own world: writes a page of the same template in place of
// the one shown, as a new page would show; "ok", or why not ("current", "new").
QString inPlaceScript();
// Connects the listeners of the page to the program over the web channel;
// channelClient is the channel's client script.
QString channelScript(const QString &channelClient);
} // namespace wbresources
