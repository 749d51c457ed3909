/*
 * Checks enciphering of short texts with a key kept in a file, from the round trip to the refusal
 * of altered input. Cifrar creates the key file on first use and reuses it afterwards, while
 * Descifrar needs the same key and answers failure with an empty string and a log line. The
 * fixture collects those lines and supplies a temporary folder where the key lives, so a test can
 * change keys by changing folders.
 */
#include "common/cifrado.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "common/error.h"
#include "common/registro.h"
#include "common/utiles_comunes.h"
#include "tests/support/testsupport.h"

namespace kes {
namespace {

class CifradoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previo_ = SetDestinoRegistro([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override { SetDestinoRegistro(previo_); }

  std::vector<std::string> log;
  // Held by pointer so that a test can replace the folder, and with it the key, halfway through.
  std::unique_ptr<test::CarpetaTemporal> carpeta = std::make_unique<test::CarpetaTemporal>();

 private:
  DestinoRegistro previo_;
};

// The mask 07777 keeps the set-id and sticky bits, so an unexpected one also fails the comparison.
// Zeroing st gives a defined result when stat fails.
mode_t Permisos(const std::string& ruta) {
  struct stat st {};
  EXPECT_EQ(::stat(ruta.c_str(), &st), 0) << ruta;
  return st.st_mode & 07777;
}

TEST_F(CifradoTest, IdaYVueltaSinComasComillasNiSaltos) {
  std::string largo(3000, 'x');
  for (std::string t : {std::string("Kestrel"), std::string("contraseña, con \"comillas\"\r\ny saltos"), largo,
                        std::string("a")}) {
    std::string c = gUtilesComunes().Cifrar(t);
    EXPECT_EQ(c.find_first_of(",\"'\r\n \t"), std::string::npos) << c;
    // A very short text such as "a" can turn up in the ciphertext by chance, so only longer ones
    // are searched for.
    if (t.size() > 4) {
      EXPECT_EQ(c.find(t), std::string::npos);
    }
    EXPECT_EQ(gUtilesComunes().Descifrar(c), t);
    EXPECT_NE(Cifrar(t), c) << "each enciphering uses a fresh nonce";
  }
  EXPECT_EQ(Cifrar(""), "");
  EXPECT_EQ(Descifrar(""), "");
  EXPECT_EQ(Descifrar("   "), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(CifradoTest, LaClaveSeCreaSoloParaElDuenio) {
  EXPECT_FALSE(std::filesystem::exists(ArchivoClave()));
  Cifrar("x");
  ASSERT_TRUE(std::filesystem::exists(ArchivoClave()));
  EXPECT_EQ(Permisos(ArchivoClave()), 0600);
  EXPECT_EQ(Permisos(std::filesystem::path(ArchivoClave()).parent_path().string()), 0700);
  auto antes = test::LeerBytes(ArchivoClave());
  Cifrar("y");
  // A second enciphering must leave the key bytes alone, or the texts enciphered before it could
  // no longer be read.
  EXPECT_EQ(test::LeerBytes(ArchivoClave()), antes);
}

TEST_F(CifradoTest, TextoAlteradoSeRechaza) {
  std::string c = Cifrar("secreto");
  std::vector<std::string> alterados;
  // Starts after the three-character K1. prefix and alters every fifth character, one per copy.
  // Swapping A for B and anything else for A guarantees a real change.
  for (size_t i = 3; i < c.size(); i += 5) {
    std::string a = c;
    a[i] = a[i] == 'A' ? 'B' : 'A';
    alterados.push_back(a);
  }
  alterados.push_back(c.substr(0, c.size() - 1));
  alterados.push_back(c.substr(0, 10));
  alterados.push_back(c + "A");
  alterados.push_back("K2" + c.substr(2));
  for (const auto& a : alterados) {
    log.clear();
    EXPECT_EQ(Descifrar(a), "") << a;
    ASSERT_EQ(log.size(), 1u) << a;
    EXPECT_NE(log[0].find("Descifrar"), std::string::npos);
    EXPECT_EQ(log[0].find("secreto"), std::string::npos);
  }
}

TEST_F(CifradoTest, OtraClaveOTextoLlanoSeRechazan) {
  std::string c = Cifrar("secreto");
  // Resetting first destroys the old folder before the new one is built. A plain assignment would
  // construct the new one first and run the old destructor last.
  carpeta.reset();
  carpeta = std::make_unique<test::CarpetaTemporal>();  // another user's key
  ASSERT_TRUE(ArchivoClave().starts_with(carpeta->Ruta().string()));
  EXPECT_EQ(Descifrar(c), "");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(ArchivoClave())) << "deciphering never creates a key";
  // Now a key exists but differs from the one that enciphered c, which is a separate case from the
  // missing key above.
  Cifrar("z");
  EXPECT_EQ(Descifrar(c), "");
  EXPECT_EQ(Descifrar("Kestrel"), "");
  EXPECT_EQ(Descifrar("K1.plain"), "");
  // The log is never cleared here: one line for the missing key, then one each for the wrong key,
  // the plain text and the malformed K1. text.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(CifradoTest, UnaClaveDaniadaNoSeReemplaza) {
  std::filesystem::create_directories(std::filesystem::path(ArchivoClave()).parent_path());
  { std::ofstream(ArchivoClave()) << "corta"; }
  try {
    Cifrar("x");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, err::PathFileAccess);
  }
  // The damaged file is left as found, since writing a fresh key over it would end any chance of
  // reading older texts.
  EXPECT_EQ(test::LeerBytes(ArchivoClave()), "corta");
  // With the same damaged key, Cifrar throws but Descifrar returns an empty string. The single log
  // line is the total for both calls.
  EXPECT_EQ(Descifrar("K1.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), "");
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace kes
