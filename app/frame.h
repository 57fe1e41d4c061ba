#pragma once
namespace lx {
class Form1;
// Builds the window's regions, panels and section frames; the subsystems fill the bodies.
void buildFrame(Form1& form);
} // namespace lx
