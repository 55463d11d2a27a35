/*
 * Makes random ids and hashes secrets with libsodium. Each public function first makes sure that
 * the library has started, and the two for passwords also hold one of the shared slots while
 * Argon2id runs.
 */
#include "server/secrets/Secrets.h"

#include <sodium.h>

#include <semaphore>
#include <stdexcept>
#include <vector>

namespace quorvel::server::secrets {
namespace {

void RequireSodium()
{
    // Runs once, even when several threads arrive together. sodium_init gives 1 if the library was
    // already started, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(const unsigned char* bytes, std::size_t count)
{
    // sodium_bin2hex also writes a closing null, which is dropped afterwards: 12 bytes need 25
    // characters and give 24.
    std::string hex(count * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, count);
    hex.pop_back();
    return hex;
}

/// Each hash takes its memory limit in RAM, so they are bounded: two at once, whatever the load.
std::counting_semaphore<2>& PasswordSlots()
{
    static std::counting_semaphore<2> slots(2);
    return slots;
}

struct Slot {
    Slot() { PasswordSlots().acquire(); }
    ~Slot() { PasswordSlots().release(); }
};

// Two passes over 19 MiB: the usual interactive setting, near a tenth of a second on one core.
constexpr unsigned long long PasswordPasses = 2;
constexpr std::size_t PasswordMemory = 19 * 1024 * 1024;

} // namespace

std::string RandomHex(std::size_t bytes)
{
    RequireSodium();
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    return ToHex(random.data(), random.size());
}

std::string Hash(std::string_view secret)
{
    RequireSodium();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nullptr,
                       0);
    return ToHex(hash, sizeof hash);
}

std::optional<std::string> HashPassword(std::string_view password)
{
    RequireSodium();
    const Slot slot;
    // The text written here carries its own salt and limits, so VerifyPassword needs nothing else.
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(stored, password.data(), password.size(), PasswordPasses, PasswordMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(stored);
}

bool VerifyPassword(std::string_view stored, std::string_view password)
{
    RequireSodium();
    const Slot slot;
    // libsodium reads a null-terminated string, which a view does not promise.
    const std::string terminated(stored);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

} // namespace quorvel::server::secrets
