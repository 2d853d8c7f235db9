#include "Inicio.h"
#include "Atualizacoes.h"
void Main() { VerificaVersao(); ExecutaAtualizacoes(); }
