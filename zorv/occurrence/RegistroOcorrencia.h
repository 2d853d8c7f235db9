#pragma once
// Registers the mineral-occurrence windows with the hooks of the others:
// the outcrop window's "&Ocorrência mineral" and the resource window's lists.
void registraJanelasOcorrencia();
