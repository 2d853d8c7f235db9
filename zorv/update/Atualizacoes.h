#pragma once
void VerificaVersao();
void ExecutaAtualizacoes();
