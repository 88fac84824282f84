/*
 * Only writes a log line when called; no mail opens.
 */
#include "shell/main_menu/feedback_mail.h"

#include "config/debug.h"

void OpenFeedbackMail() { Debug::Log("PlatformHelper.OpenMailbox: no platform plugin yet"); }
