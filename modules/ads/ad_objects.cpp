/*
 * Adds two objects to the given scene, the bridge before the manager, with one component each.
 */
#include "modules/ads/ad_objects.h"

#include "modules/ads/orvex_binding.h"
#include "modules/ads/orvex_manager.h"
#include "platform/runtime/scenes.h"

void BuildAdObjects(platform::Scene& scene) {
  scene.createObject("OrvexBinding").addComponent<OrvexBinding>();
  scene.createObject("OrvexManager").addComponent<OrvexManager>();
}
