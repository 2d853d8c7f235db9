#pragma once
// The environment variables through which the road tests drive the test
// builds of Zorv and of the updater. Only the hooks and the tests include
// this file: a shipped program holds none of these names, and a hook reads
// its variable from here, so every test that sets one names the same.

namespace variaveisTeste {

// Zorv (zorv/TesteAmbiente.cpp).
inline constexpr char kRegistro[] = "ZORV_TESTE_REGISTRO";
inline constexpr char kRespostas[] = "ZORV_TESTE_RESPOSTAS";
inline constexpr char kUsuario[] = "ZORV_TESTE_USUARIO";
inline constexpr char kSenha[] = "ZORV_TESTE_SENHA";
inline constexpr char kCapturas[] = "ZORV_TESTE_CAPTURAS";

// The updater (atualizabrelvo/GanchosTeste.cpp).
inline constexpr char kFalha[] = "ZORV_ATUALIZADOR_FALHA";
inline constexpr char kCorte[] = "ZORV_ATUALIZADOR_CORTE";
inline constexpr char kCaixas[] = "ZORV_ATUALIZADOR_CAIXAS";
inline constexpr char kCapturasAtualizador[] = "ZORV_ATUALIZADOR_CAPTURAS";

inline constexpr const char *kZorv[] = {kRegistro, kRespostas, kUsuario, kSenha, kCapturas};
inline constexpr const char *kAtualizador[] = {kFalha, kCorte, kCaixas, kCapturasAtualizador};

// Every hook's variable begins with one of these; a shipped program holds
// neither, so a hook added without its name above is still caught.
inline constexpr const char *kPrefixos[] = {"ZORV_TESTE_", "ZORV_ATUALIZADOR_"};

} // namespace variaveisTeste
