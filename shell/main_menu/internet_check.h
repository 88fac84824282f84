#pragma once
// Whether the device has a network for online play (BackendManager::HasInternet).
// The backend client is not built yet: the check lets the online button go on.
bool BackendHasInternet();
