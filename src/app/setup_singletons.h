#pragma once

// Registers every shared service in the registry, each built on first use.
void setupSingletons();
