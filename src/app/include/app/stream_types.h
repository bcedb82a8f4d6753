#pragma once

// Every object type the program's files may hold, registered for the object streams: the
// program's own (configurations, list, list and environment windows, options) and the
// framework's, editors' and compare windows' types. Registering twice is harmless.

namespace app {

void RegisterStreamTypes();

}  // namespace app
