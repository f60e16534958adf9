#pragma once

struct AppSettings;

// Settings the program cannot work with stop it before it starts: no window,
// no store and, above all, no call to the service (a call carries the session
// token) is made with them.
namespace SettingsRefusal {

// True when the settings can be used. Otherwise writes what is wrong, naming
// the setting, to the log, tells the user in a message box, and answers false.
bool acceptable(const AppSettings& settings);

}  // namespace SettingsRefusal
