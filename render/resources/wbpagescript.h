#pragma once
// The script injected into every page the program generates (in a script
// world of ours, so the page's own scripts cannot reach it).

#include <QString>

namespace wbresources {
// Our part only; the web channel client is put in front of it at run time.
QString pageScript();
} // namespace wbresources
