#pragma once

// Registers ApiClient and the nine repositories in the service registry, each built
// on first use with the shared HTTP client.
void registerApiServices();
