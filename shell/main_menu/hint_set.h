#pragma once
// Whether the hints service has a hint set loaded (HintsManager::HintsScript::settingsSetInited);
// the menu lays out its ticker on the first frame this is true. The hints
// service is not built yet: no hint set is ever loaded.
bool HintSetLoaded();
