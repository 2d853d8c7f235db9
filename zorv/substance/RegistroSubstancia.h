#pragma once
// Registers the substance-complement windows with the hooks of the others:
// the substance record's "Complementos" opens the complements hub.
void registraJanelasSubstancia();
