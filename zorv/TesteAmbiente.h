#pragma once
// Test builds only: hooks through which the road tests drive the running
// program (see TesteAmbiente.cpp). A shipped build has none of them.

void instalaGanchosTeste();
