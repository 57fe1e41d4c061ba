#include "sizing/sizing.h"

#include "app/form1.h"

namespace lx {

Sizing::Sizing(Form1& form) : QObject(&form), f(form) {}
Sizing::~Sizing() = default;

void Sizing::startIfConfigured() {}
void Sizing::Button1Click() {}
void Sizing::Button3Click() {}

} // namespace lx
