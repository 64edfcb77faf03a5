#pragma once
// KeyboardInput: the keyboard reader of the input service. The game reads no keys through it; its
// steps are kept so a scene's reader settings load and the frame keeps its shape.

class KeyboardInput {
  public:
    void Update() { ReadInput(); }
    void ReadInput() {}
};
