#pragma once
// The cross-promotion components for the scene loader.

namespace hs {

class ComponentTypes;

void registerCrossPromoComponents(ComponentTypes& types);
// A new run of the app: each handler class checks the server once again.
void startPromotionRun();

}  // namespace hs
