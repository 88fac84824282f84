#pragma once
// Whether usage events leave the device: on only while the player has
// agreed to statistics (the ad consent answer sets it at every start).

// Switches the upload of usage events on or off.
void SetUsageUpload(bool on);
