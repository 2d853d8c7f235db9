#pragma once
// The start routine: one copy at a time, the three shared connections, then
// the version check and the post-update steps, which end with the login.

#include <QString>

void Main();

// True when another copy of program `nome` of this user runs from this
// program folder (it holds the lock CopiaUnica.h describes); otherwise this
// copy takes the lock and keeps it to its end.
bool ProgramaEmExecucao(const QString &nome);

// Adds NUM_CAMPO_AMOSTRA to BV_AMOSTRAS_COLETADAS of older main databases;
// every error is ignored.
void AjustaTabelaAmostras();
