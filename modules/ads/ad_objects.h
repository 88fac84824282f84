#pragma once
// The advertising objects of the first scene "Main": the kit bridge (the
// kit's messages go to its name, "OrvexBinding") and the ad manager.
namespace platform {
class Scene;
}

// Adds the bridge and the manager to the scene being built; call before the hub.
void BuildAdObjects(platform::Scene& scene);
