#pragma once
// The advertising kit's consent operation that the settings screen calls,
// until the kit is part of the app: it writes one log line.
namespace OrvexManagerCalls {

// OrvexManager::EditConsent: reopens the advertising consent dialog.
void EditConsent();

}  // namespace OrvexManagerCalls
