#pragma once

// Standard input, output and error pass bytes through unchanged: on Windows they start in text
// mode, which writes every "\n" as "\r\n" (a CSV or JSON export would differ from the same export
// on another system, and a dump's bytes would change).
void useBinaryStandardStreams();
