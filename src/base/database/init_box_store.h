#pragma once

struct AppSettings;

// Sets the box-store home to the databases folder and registers the stored
// record layouts. Every box is opened after this.
void initBoxStore(const AppSettings& settings);
