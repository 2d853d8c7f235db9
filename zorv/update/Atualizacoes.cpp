#include "Atualizacoes.h"
void VerificaVersao() {}
void ExecutaAtualizacoes() {}
