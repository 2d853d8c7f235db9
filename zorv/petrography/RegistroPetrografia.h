#pragma once
// Registers the petrography windows with the modules that open them.
void registraJanelasPetrografia();
