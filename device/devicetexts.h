#pragma once

#include <QString>

// What the program tells the user about the device link, worded once for the window and
// orvelctl alike: through the catalogues, so the window shows it in its language and the
// command line (which installs no catalogue) in English.
namespace DeviceTexts {

// Ends every command that gave up on the device, with what to do about it.
QString stoppedAnswering();

} // namespace DeviceTexts
