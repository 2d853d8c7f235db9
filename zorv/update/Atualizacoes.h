#pragma once
// Version check and post-update steps at start. What exists so far is the
// path taken when no update server is configured or it cannot be read: the
// check says nothing, no step runs and the login window comes up.

#include <functional>

// Reads the server's version and, when it is newer, hands over to the
// updater. Returns without a word when the version cannot be read.
void VerificaVersao();

// Runs the pending post-update steps (only with a server version of at least
// 420) and always ends by showing the login window.
void ExecutaAtualizacoes();

// How the login window is shown; the start routine registers it, because the
// window lives in the start-up module that builds on this one.
void setMostraLogin(std::function<void()> mostra);
