#pragma once
// The switch of the usage-event upload to our backend: off at every start;
// only the player's consent decision turns it on. Off stops the upload at
// once and drops what is queued; events recorded while off are never sent.
void SetUsageUpload(bool on);
