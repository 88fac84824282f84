/*
 * Holds the two shared parameter blocks, each created on first use.
 */
#include "shell/popups/popup_data.h"

PopupAlertData& PopupAlertData::Block() {
  static PopupAlertData block;
  return block;
}

PopupInfoData& PopupInfoData::Block() {
  static PopupInfoData block;
  return block;
}
