#pragma once
// The start routine: one copy at a time, the three shared connections, then
// the version check and the post-update steps, which end with the login.

#include <QString>

void Main();

// True when two or more running processes have a name containing nome
// (ignoring case): the running program is one of them.
bool ProgramaEmExecucao(const QString &nome);

// Adds NUM_CAMPO_AMOSTRA to BV_AMOSTRAS_COLETADAS of older main databases;
// every error is ignored.
void AjustaTabelaAmostras();
