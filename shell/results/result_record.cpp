/*
 * Names the parts of a won-lost record and fills them from two counts.
 */
#include "shell/results/result_record.h"

#include "shell/ui/ui_parts.h"

using platform::SceneObject;
using ui::SetCount;
using ui::SetRing;
using ui::SetText;

RecordParts RecordParts::Games(std::string_view folder) {
  const std::string at(folder);
  // With the folder "Panel/InfoEndGame" the won count is found at
  // "Panel/InfoEndGame/txtgameswinCell/txtgameswin".
  return {at + "/txtgameswinCell/txtgameswin", at + "/txtgameslostCell/txtgameslost",
          at + "/wonCircleTrack/txtpercentwin", at + "/wonCircleTrack/wonCircle"};
}

WinRate ShowRecord(SceneObject& root, const RecordParts& parts, int won, int lost) {
  const WinRate rate = WinRate::Of(won, lost);
  SetCount(root, parts.won, std::to_string(won));
  SetCount(root, parts.lost, std::to_string(lost));
  // Only the number is written here, as the percent sign is a separate text.
  SetText(root, parts.percent, std::to_string(rate.percent));
  SetRing(root, parts.ring, rate.ring);
  return rate;
}
