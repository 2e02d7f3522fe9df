// The settings file kept in the browser's storage from one visit to the next.
// The program reads and writes it in its current directory, which lives only
// as long as the page; the page's local storage holds the copy. It is written
// when the program ends, when the settings dialog closes and, synchronously,
// whenever the page is hidden or closed, so a tab closed without Q keeps its
// changes as Q would have.
#pragma once

// The folder that holds the data files and is the program's current directory.
constexpr const char* program_folder = "/vorq";

// Puts the stored settings file, if there is one, into the current directory.
void restore_settings();
// Copies the settings file of the current directory into the store.
void keep_settings();
// Hands the settings as Q would save them now to the page, which stores them
// if it is hidden or closed before the program saves them itself; stores them
// at once when the settings dialog has just closed. Called at every service
// point while the program's keyboard handler is in place.
void hold_current_settings(bool sky_link_playing);
// A sky link sets the place and the steps for its picture: they are not
// stored, on leaving or on Q, until the visitor closes the dialog themselves.
void leave_settings_unstored();
