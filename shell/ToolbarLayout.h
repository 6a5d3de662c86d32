#pragma once

class CToolBarEx;

// The toolbar layout of the format settings: 50 places, each a button of the toolbar's table
// (0 a separator, 1 to 18 commands) or -1 for none.
constexpr int kToolbarPlaces = 50;
constexpr int kDefaultToolbarPlaces = 25;

// When the first place holds no valid button, puts the default layout into places 0 to 24
// (the others keep theirs); true when it did.
bool InstallDefaultToolbarLayout(int (&places)[kToolbarPlaces]);

// The buttons shown for a layout, read from the first place up to the first one without a
// valid button: a separator every time, any other button only where it first occurs.
void AddToolbarButtons(const int (&places)[kToolbarPlaces], CToolBarEx& toolbar);
