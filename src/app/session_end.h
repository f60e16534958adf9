#pragma once

// A token the service refuses outside sign-in ends the session: the stored
// user goes, and a new splash replaces every page (it opens the sign-in page).
void installSessionEndHandler();
