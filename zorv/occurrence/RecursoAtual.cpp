/*
 * Keeps the resource source and the list hooks in function-local statics, created at first call
 * whatever the start-up order.
 */
#include "RecursoAtual.h"

namespace {
std::function<RecursoAtual()> &fonte()
{
    static std::function<RecursoAtual()> f;
    return f;
}
} // namespace

void setFonteRecursoAtual(std::function<RecursoAtual()> f) { fonte() = std::move(f); }

RecursoAtual recursoAtual() { return fonte() ? fonte()() : RecursoAtual{}; }

GanchosRecurso &ganchosRecurso()
{
    static GanchosRecurso g;
    return g;
}
