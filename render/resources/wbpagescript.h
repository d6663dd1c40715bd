#pragma once
// The script put into every page the program generates, once it has loaded.

#include <QString>

namespace wbresources {
// A function expression of (token, guard): the page's event listeners. Events
// are held until the channel script has connected them to the program.
QString pageScript();
// Connects the listeners of the page to the program over the web channel;
// channelClient is the channel's client script.
QString channelScript(const QString &channelClient);
} // namespace wbresources
