// The settings file kept in the browser's storage from one visit to the next.
// The program reads and writes it in its current directory, which lives only
// as long as the page; a folder in the browser's database holds the copy.
#pragma once

// The folder that holds the data files and is the program's current directory.
constexpr const char* program_folder = "/vorq";

// Opens the stored folder and puts its settings file, if there is one, into the current directory.
void restore_settings();
// Copies the settings file of the current directory into the stored folder and waits until it is stored.
void keep_settings();
