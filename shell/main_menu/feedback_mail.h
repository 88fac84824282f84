#pragma once
// Opens the prepared feedback mail (PlatformHelper::OpenMailbox); call after a low rating.
void OpenFeedbackMail();
