#pragma once

// Registers every shared service in the registry, each built on first use,
// then the desktop implementations of the platform interfaces.
void setupSingletons();

// The platform interfaces alone (tests register fakes instead).
void registerPlatformServices();
