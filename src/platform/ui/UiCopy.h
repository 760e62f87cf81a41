#pragma once
// A copy of a UI object tree as it looks: names, active flags, transforms, and the rectangles,
// images and texts of every object. Buttons and behaviours are not copied; a copy is a picture
// of the original (a prize shown after a spin), not a second working control.

namespace hs {

class Engine;
class GameObject;

GameObject* copyUiTree(Engine& engine, const GameObject& source, GameObject* parent);

}  // namespace hs
