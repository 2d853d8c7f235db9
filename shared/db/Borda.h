#pragma once
// Where Qt hands control to the program's code on the window thread, and
// where a database failure that code lets out stops (Espera.h, EntradaDoQt):
// - the application's notify, for every event (the program and the tests
//   that run its windows make an AplicacaoComBorda);
// - the slot wrapper `liga`, for every signal the windows connect: a failure
//   unwinding through Qt's signal delivery would skip the signal's other
//   slots and leave Qt's frames half done;
// - `ValidadorNaBorda`, for a validator Qt calls while it sets a text.

#include <QApplication>
#include <QObject>
#include <QValidator>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class AplicacaoComBorda : public QApplication {
public:
    AplicacaoComBorda(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receptor, QEvent *evento) override;
};

namespace db {

namespace borda {
// Runs corpo(dados) as code entered from Qt: a db::DbError or db::Ocupado
// it lets out is told as the notify's edge tells it, and stops here.
void chama(void (*corpo)(void *), void *dados);
template <class F>
void chamaNaBorda(F &&corpo)
{
    chama([](void *c) { (*static_cast<std::remove_reference_t<F> *>(c))(); }, &corpo);
}

// Calls f with the longest leading run of args it accepts, as Qt does for
// a slot that takes fewer arguments than its signal gives.
template <class F, class Tupla, std::size_t... I>
constexpr bool aceita(std::index_sequence<I...>)
{
    return std::is_invocable_v<F &, std::tuple_element_t<I, Tupla>...>;
}
template <std::size_t N, class F, class Tupla>
void chamaPrefixo(F &f, Tupla &&args)
{
    using T = std::remove_reference_t<Tupla>;
    if constexpr (aceita<F, T>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, std::get<I>(std::forward<Tupla>(args))...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "o slot não aceita os argumentos do sinal");
        if constexpr (N > 0)
            chamaPrefixo<N - 1>(f, std::forward<Tupla>(args));
    }
}

template <class Slot>
auto envolve(Slot slot)
{
    return [slot = std::move(slot)](auto &&...args) mutable {
        auto tudo = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
        chamaNaBorda([&] { chamaPrefixo<sizeof...(args)>(slot, std::move(tudo)); });
    };
}

// A member slot as a callable that takes what the member takes.
template <class Objeto, class Membro>
auto doMembro(Objeto *objeto, Membro membro)
{
    return [objeto, membro](auto &&...args) -> decltype(std::invoke(membro, objeto, std::forward<decltype(args)>(args)...)) {
        return std::invoke(membro, objeto, std::forward<decltype(args)>(args)...);
    };
}
} // namespace borda

// QObject::connect for the windows: the slot (a callable, or a member of
// contexto) runs at the edge. Same arguments and result as connect.
template <class Emissor, class Sinal, class Contexto, class Slot>
QMetaObject::Connection liga(Emissor *emissor, Sinal sinal, Contexto *contexto, Slot slot,
                             Qt::ConnectionType tipo = Qt::AutoConnection)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return QObject::connect(emissor, sinal, contexto, borda::envolve(borda::doMembro(contexto, slot)), tipo);
    else
        return QObject::connect(emissor, sinal, contexto, borda::envolve(std::move(slot)), tipo);
}

// The same with the emitter as the slot's context.
template <class Emissor, class Sinal, class Slot>
QMetaObject::Connection liga(Emissor *emissor, Sinal sinal, Slot slot, Qt::ConnectionType tipo = Qt::AutoConnection)
{
    return liga(emissor, sinal, emissor, std::move(slot), tipo);
}

// A validator whose check may read: Qt calls it from inside a widget's
// setText or a key press, so its check runs at the edge; a check that
// failed leaves the text as typed so far (Intermediate).
class ValidadorNaBorda : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicao) const final;
    void fixup(QString &texto) const final;

protected:
    virtual State valida(QString &texto, int &posicao) const = 0;
    virtual void corrige(QString &) const {}
};

} // namespace db
