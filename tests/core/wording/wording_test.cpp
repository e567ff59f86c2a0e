// The wording in a language: the filler of the templates, the catalogs'
// lookup, numbers with a decimal comma, and each kind of diagnostic, advice
// line, caption, stretch and plot note in Brazilian Portuguese, as a reader
// of that language reads it. The English wording is the other tests'.
#include "wording/wording.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calculation/advice.h"
#include "calculation/verdict.h"
#include "drawing/rocket_drawing.h"
#include "page/explore.h"
#include "page/field_checks.h"
#include "page/sentences.h"
#include "sweep/bounds.h"
#include "sweep/plot.h"
#include "sweep/sweep.h"
#include "test_support.h"
#include "wording/catalogs.h"

namespace cpstab::test {
namespace {

// The catalog is looked up once, on the first call. Without it the tests get English, so they fail
// on a readable difference in words instead of dereferencing a null pointer.
const Language& portuguese() {
  static const Language* language = language_named("pt_BR");
  return language ? *language : kEnglish;
}

TEST(Wording, FillsEachPlaceholderByItsName) {
  // The values come in another order than the placeholders, and {a} stands twice: matching is by
  // name, and one value may serve several places. CG_x shows that capitals and an underscore are
  // allowed in a name.
  const Filled filled = fill_template("{b} after {a}, {CG_x} and {a} again",
                                      {{"a", "1"}, {"CG_x", "x"}, {"b", "2"}});
  EXPECT_EQ(filled.text, "2 after 1, x and 1 again");
  EXPECT_TRUE(filled.sound);
  // A value is put in as it stands: braces in it are no placeholders.
  const Filled nested = fill_template("[{a}]", {{"a", "{b}"}});
  EXPECT_EQ(nested.text, "[{b}]");
  EXPECT_TRUE(nested.sound);
  // With no placeholder and no value there is nothing missing and nothing unused, so even the
  // empty template is sound.
  EXPECT_TRUE(fill_template("", {}).sound);
  EXPECT_EQ(fill_template("no placeholder", {}).text, "no placeholder");
}

// A faulty template still gives a text: what can be filled is filled, and the faulty piece stays
// as it was written. The fault is told by sound alone, so a caller that reads just the text would
// not notice it.
TEST(Wording, AMissingOrUnusedValueAndAStrayBraceAreFaults) {
  struct Case {
    const char* pattern;
    const char* text;
  };
  // With the one value {a} = 1.
  const Case cases[] = {
      {"{a} {b}", "1 {b}"},    // {b} has no value
      {"{a} {}", "1 {}"},      // an empty name
      {"{a} { a}", "1 { a}"},  // a blank in the name
      {"{a} {a1}", "1 {a1}"},  // a digit in the name
      {"{a} {a", "1 {a"},      // no closing brace
      {"{a}{", "1{"},          // a brace at the end
      {"{a} a}", "1 a}"},      // a closing brace alone
      {"{a}}", "1}"},          // one too many
      {"nothing", "nothing"},  // the value unused
      {"{A}", "{A}"},          // names are case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Each pattern gets the same single value. In "{a}}" the placeholder becomes 1 and the brace
    // left over stays, which gives "1}"; in "{A}" nothing matches, so the placeholder stays and
    // the value also counts as unused.
    const Filled filled = fill_template(c.pattern, {{"a", "1"}});
    EXPECT_EQ(filled.text, c.text);
    EXPECT_FALSE(filled.sound);
  }
  // The text would be complete here, yet the value b has no place in it, and that alone makes the
  // result unsound.
  EXPECT_FALSE(fill_template("{a}", {{"a", "1"}, {"b", "2"}}).sound);
  // Supplying a value under the empty name does not make {} a placeholder: it stays in the text
  // and counts as a fault.
  const Filled empty_name = fill_template("{}", {{"", "1"}});
  EXPECT_EQ(empty_name.text, "{}");
  EXPECT_FALSE(empty_name.sound);
}

// Uses a small catalog made by hand, so that the lookup is tested apart from the build's catalogs
// and at both ends of the table.
TEST(Wording, FindsATranslationByItsEnglishTemplate) {
  // Sorted in byte order, as the build sorts a catalog.
  constexpr Translation kCatalog[] = {
      {"A", "1"}, {"B {x}", "2 {x}"}, {"b", "3"}, {"c", "4"}, {"d", "5"}};
  // The 5 is the number of entries in kCatalog and has to follow it when an entry is added or
  // taken out.
  const Language language{kCatalog, 5, ','};
  for (const Translation& t : kCatalog) {
    SCOPED_TRACE(t.english);
    // Another copy of the text finds it: the lookup compares the text.
    const std::string english = t.english;
    EXPECT_STREQ(template_in(language, english.c_str()), t.translated);
  }
  // These fall before the first entry ("" and "0"), between entries ("Bb" and "a" lie between "B
  // {x}" and "b", "bb" between "b" and "c") and after the last ("e"), so a search that stops at a
  // neighbour instead of an equal text is caught.
  for (const char* absent : {"", "0", "Bb", "a", "bb", "e"}) {
    SCOPED_TRACE(absent);
    // Both sides are pointers, and EXPECT_EQ compares them as such: a text without a translation
    // comes back as the very pointer passed in, not as a copy.
    EXPECT_EQ(template_in(language, absent), absent);
  }
  EXPECT_EQ(template_in(kEnglish, kCatalog[1].english), kCatalog[1].english);
  // fill does both steps: it finds the template's translation, "2 {x}", and then puts the value
  // into it.
  EXPECT_EQ(fill(language, "B {x}", {{"x", "y"}}), "2 y");
}

// The catalog that the build made of po/pt_BR.po.
TEST(Wording, ThePortugueseCatalogIsSortedAndKeepsEveryPlaceholder) {
  // A null result means the language is not built in, so the test stops at the assertion below
  // before any use of the pointer.
  const Language* language = language_named("pt_BR");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->decimal_separator, ',');
  EXPECT_EQ(language_named("en"), &kEnglish);
  // A language is found by its whole name: "pt" does not stand for "pt_BR", and the empty name
  // does not stand for English.
  EXPECT_EQ(language_named("pt"), nullptr);
  EXPECT_EQ(language_named(""), nullptr);
  // The loop below would pass without checking anything on an empty catalog; this lower bound
  // keeps a build that lost its translations from going unnoticed.
  ASSERT_GT(language->size, 100u);
  // Collects the placeholders, braces included, as a set. A translation may therefore put them in
  // another order or repeat one, but it may not drop, add or rename one.
  const auto placeholders = [](const std::string& text) {
    std::set<std::string> names;
    for (std::size_t at = text.find('{'); at != std::string::npos;
         at = text.find('{', at + 1))
      names.insert(text.substr(at, text.find('}', at) - at + 1));
    return names;
  };
  for (std::size_t i = 0; i < language->size; ++i) {
    const Translation& t = language->catalog[i];
    SCOPED_TRACE(t.english);
    // The order must be strict, so a duplicate fails just as a misplaced entry does. strcmp
    // compares bytes as unsigned values, which puts accented letters after the ASCII ones. The
    // first entry has no predecessor to compare with.
    if (i > 0) {
      EXPECT_LT(std::strcmp(language->catalog[i - 1].english, t.english), 0);
    }
    // Looks up each entry by its own English text, so that an entry that stands in the table but
    // cannot be reached fails.
    EXPECT_EQ(template_in(*language, t.english), t.translated);
    EXPECT_EQ(placeholders(t.english), placeholders(t.translated));
    // An empty translation would leave a blank where the English text could have been shown.
    EXPECT_STRNE(t.translated, "");
  }
}

// tests/core/catalog_sample.po, made into a table beside the programs' own.
TEST(Wording, TheBuildKeepsTheFinishedTranslationsThatTheProgramsUse) {
  const Language* sample = language_named("x_TEST");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->decimal_separator, '.');
  // This entry has the characters that need an escape in a C++ string: a backslash, quotes and two
  // question marks before a slash. The latter is written ?\?/ here, as some compilers or modes
  // read the plain sequence as the trigraph for a backslash.
  EXPECT_STREQ(template_in(*sample, "a \\ \"quoted\" {a}?\?/ text"),
               "um \\ \"citado\" {a}?\?/ texto");
  EXPECT_STREQ(template_in(*sample, "two\nlines\tand a tab"),
               "duas\nlinhas\te uma tabulação");
  // The first letter is not ASCII and its first UTF-8 byte is above 0x7F. Whether bytes are taken
  // as signed or unsigned decides where such an entry sorts, so the build and the lookup must
  // agree on it.
  EXPECT_STREQ(template_in(*sample, "ção after the letters"),
               "depois das letras");
  EXPECT_STREQ(template_in(*sample, "both"), "ambos");
  // Left out: a fuzzy translation, none, and one for the page's scripts.
  for (const char* english :
       {"a fuzzy one", "an untranslated one", "the page's alone"})
    EXPECT_STREQ(template_in(*sample, english), english);
  // The four translations found above are the whole table. The plural message is not among them:
  // it is counted in plural_size, as the next test shows.
  EXPECT_EQ(sample->size, 4u);
}

// The sample's three forms follow a rule with n % 10 and n % 100, as the
// Slavic languages write theirs; a number with decimals or a minus sign
// takes the last.
TEST(Wording, TheBuildKeepsThePluralFormsAndTheirRule) {
  // The same sample as above, now for its plural messages, which have their own table and their
  // own size.
  const Language* sample = language_named("x_TEST");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->plural_forms, 3u);
  EXPECT_EQ(sample->plural_size, 1u);
  // A plural message holds the English singular and plural; the lookup returns the chosen form
  // with {n} still in it, as filling it is a later step.
  constexpr PluralMessage thing = NP_("{n} thing", "{n} things");
  const struct {
    // The number is passed as text because the way it is written matters: 21 takes the first form,
    // while 21.0 takes the last.
    const char* number;
    const char* form;
  } cases[] = {
      {"1", "{n} one"},           {"21", "{n} one"},
      {"101", "{n} one"},         {"11", "{n} many"},
      {"111", "{n} many"},        {"2", "{n} few"},
      {"4", "{n} few"},           {"22", "{n} few"},
      {"12", "{n} many"},         {"5", "{n} many"},
      {"0", "{n} many"},          {"-21", "{n} many"},
      {"1.5", "{n} many"},        {"21.0", "{n} many"},
      {"1e1", "{n} many"},        {"2e1", "{n} many"},
      {"3e1", "{n} many"},        {"1234567891", "{n} one"},
      {"1234567811", "{n} many"}, {"12345678902", "{n} few"},
      {"NaN", "{n} many"},        {"-Infinity", "{n} many"},
  };
  // Traced by the rule: 21 % 10 is 1 and 21 % 100 is not 11, so "one"; 111 % 100 is 11, so "many".
  // 12345678902 ends in 2 and does not fit in 32 bits. In 1e1, reading no further than the first
  // digit would give "one" for what is 10.
  for (const auto& c : cases)
    EXPECT_STREQ(template_in(*sample, thing, c.number), c.form) << c.number;
  // Left out: fuzzy forms, and forms one of which is empty; English then.
  EXPECT_STREQ(
      template_in(*sample, NP_("{n} fuzzy thing", "{n} fuzzy things"), "1"),
      "{n} fuzzy thing");
  // The fall back to English still chooses by the number: 1 gave the singular above, and 2 gives
  // the plural here.
  EXPECT_STREQ(
      template_in(*sample, NP_("{n} half-done thing", "{n} half-done things"),
                  "2"),
      "{n} half-done things");
}

// English: one alone, without decimals or a sign, is singular.
// Portuguese: the integer part of the magnitude chooses, and 0 and 1 are
// singular.
TEST(Wording, APluralFormByTheNumberAsItIsShown) {
  // The placeholder is {margin} here and not {n}: the number that chooses the form is an argument
  // of its own and is not taken from the values by name.
  constexpr PluralMessage margin = NP_("{margin} caliber", "{margin} calibers");
  // The rows where the two languages part are the point of the table: 1.0, 1.5, 0 and -0.5 are
  // plural in English but singular in Portuguese, where 1.99 still counts as 1. For -3.2 the
  // integer part of the magnitude is 3, so both are plural.
  const struct {
    const char* number;
    const char* english;
    const char* portuguese;
  } cases[] = {
      {"1", "1 caliber", "1 calibre"},
      {"1.0", "1.0 calibers", "1,0 calibre"},
      {"1.5", "1.5 calibers", "1,5 calibre"},
      {"1.99", "1.99 calibers", "1,99 calibre"},
      {"0.591", "0.591 calibers", "0,591 calibre"},
      {"0", "0 calibers", "0 calibre"},
      {"2", "2 calibers", "2 calibres"},
      {"2.5", "2.5 calibers", "2,5 calibres"},
      {"-0.5", "-0.5 calibers", "-0,5 calibre"},
      {"-1", "-1 calibers", "-1 calibre"},
      {"-3.2", "-3.2 calibers", "-3,2 calibres"},
      {"12", "12 calibers", "12 calibres"},
      {"NaN", "NaN calibers", "NaN calibres"},
  };
  const Language& pt = portuguese();
  for (const auto& c : cases) {
    // The value is filled in as given, and the same text chooses the form; nothing is parsed and
    // written again, so 1.0 keeps its decimal.
    EXPECT_EQ(fill(kEnglish, margin, c.number, {{"margin", c.number}}),
              c.english);
    // The form is chosen from the text with the decimal point, while the text put into the
    // sentence has the comma. Passing the text with the comma to choose the form would ask for
    // another notation than these calls use.
    EXPECT_EQ(fill(pt, margin, c.number, {{"margin", number_in(pt, c.number)}}),
              c.portuguese);
  }
}

// A decimal point is exchanged for the language's separator and the rest of the text is kept:
// sign, digits and exponent do not change.
TEST(Wording, WritesNumbersWithTheLanguagesDecimalSeparator) {
  const Language& pt = portuguese();
  EXPECT_EQ(number_in(pt, "3.09114672349406"), "3,09114672349406");
  EXPECT_EQ(number_in(pt, "-1.5e-07"), "-1,5e-07");
  EXPECT_EQ(number_in(pt, "1.7976931348623157e308"), "1,7976931348623157e308");
  // Without a point there is nothing to exchange, so whole numbers, a signed zero, an exponent
  // alone, and the words for infinity and NaN come back as they are.
  for (const char* same :
       {"10", "-0", "1e-310", "Infinity", "-Infinity", "NaN"})
    EXPECT_EQ(number_in(pt, same), same);
  EXPECT_EQ(number_in(kEnglish, "3.09"), "3.09");
}

// Covers the empty list, one item, two and three: the comma stands between the earlier items, and
// the language's own word for "and" stands before the last, with no comma before it.
TEST(Wording, ListsInTheLanguage) {
  const Language& pt = portuguese();
  using List = std::vector<std::string>;
  EXPECT_EQ(list_text(pt, List{}), "");
  EXPECT_EQ(list_text(pt, List{"SM"}), "SM");
  EXPECT_EQ(list_text(pt, List{"XCP", "SM"}), "XCP e SM");
  EXPECT_EQ(list_text(pt, List{"CNF", "XCP", "SM"}), "CNF, XCP e SM");
  EXPECT_EQ(list_text(kEnglish, List{"CNF", "XCP", "SM"}), "CNF, XCP and SM");
}

TEST(Wording, NamesEveryFieldInPortuguese) {
  // The order is that of the field numbers, the same as in the data file: LL is 0, T and N are 1
  // and 2, and A to DMAX are 3 to 11. The loop below passes the index as the field.
  const char* const labels[kFieldCount] = {
      "LL (comprimento da coifa)",
      "T (código da forma da coifa)",
      "N (número de aletas)",
      "A (corda da raiz da aleta)",
      "B (corda da ponta da aleta)",
      "S (semienvergadura da aleta)",
      "M (distância de enflechamento da aleta)",
      "L (comprimento da linha de meia corda da aleta)",
      "YFO (da ponta da coifa ao bordo de ataque da raiz da aleta)",
      "D (diâmetro do corpo)",
      "CG (posição do centro de gravidade)",
      "DMAX (nono valor da linha das aletas, não usado)"};
  for (std::size_t i = 0; i < kFieldCount; ++i)
    EXPECT_EQ(field_label(static_cast<int>(i), portuguese()), labels[i]);
  // Without a language the label is in English.
  EXPECT_EQ(field_label(3), "A (fin root chord)");
}

// Builds the error that a failing step would report, without making the failure happen. The
// defaults suit an error about the data file as a whole, with no line, field, text found or system
// reason. What was read before the end and a file of a similar name are added by the two functions
// below.
Error error_of(Problem problem, const char* file = kDataFileName, long line = 0,
               int field = kNoField, std::string found = {},
               int system_error = 0, Cleanup cleanup = Cleanup::none) {
  Error error;
  error.problem = problem;
  error.file = file;
  error.line = line;
  error.field = field;
  error.found = std::move(found);
  error.system_error = system_error;
  error.cleanup = cleanup;
  return error;
}

// An error for a data file that ends before the given field. lines holds the line of each field
// read, in field order, so it needs an entry for each field before that one: the call with field 4
// below passes four.
Error file_ends_before(int field, long last_line, const long* lines,
                       const RocketData& values) {
  // last_line is where the file ends, which may lie beyond the line of the last value read.
  Error error = error_of(Problem::file_ends, kDataFileName, last_line, field);
  add_values_read(error, values, lines);
  return error;
}

// A missing data file in a folder that holds a file of a similar name. The folder and the system's
// reason are the same in each case, so the likeness and the name alone make the difference in the
// words.
Error missing_with_near_name(NameLikeness likeness, std::string name) {
  Error error = error_of(Problem::missing_file, kDataFileName, 0, kNoField,
                         "/home/eu/foguetes", ENOENT);
  add_near_name(error, {likeness, std::move(name)});
  return error;
}

constexpr long kUsualLines[kFieldCount] = {1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
// LL = 10, T = 2, N = 3, A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50, D = 4, CG = 35 and DMAX = 4.
// The fin's tip ends at YFO + M + B = 59, the length that the shares below are taken of.
constexpr RocketData kExample{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};

// The expected words also serve as the trace, so a failure shows which sentence was being checked.
struct WordingCase {
  Error error;
  const char* words;
};

// Compares whole sentences, so a translation, a placeholder, a plural or a number that changes in
// one of them shows here. An error is built for each, as several of these failures are hard to
// bring about on a real system.
TEST(Wording, EveryKindOfDiagnosticInPortuguese) {
  const long one_a_line[] = {2, 5, 9, 9};
  const WordingCase cases[] = {
      {error_of(Problem::working_directory_gone),
       "não foi possível abrir dadoscp.txt: a pasta de trabalho não existe "
       "mais"},
      {error_of(Problem::dangling_link, kDataFileName, 0, kNoField, "sumiu"),
       "dadoscp.txt é um link para \"sumiu\", que não existe"},
      {error_of(Problem::missing_file, kDataFileName, 0, kNoField,
                "/home/eu/Foguete São João"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/Foguete São João; crie-o ali com os 12 valores do foguete: "
       "LL na linha 1; T N na linha 2; A B S M L YFO D CG DMAX na linha 3"},
      {error_of(Problem::missing_file, "resposta.txt"),
       "não foi possível encontrar resposta.txt na pasta de trabalho"},
      {missing_with_near_name(NameLikeness::other_case, "Dadoscp.TXT"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/foguetes, que contém \"Dadoscp.TXT\", cujo nome só difere de "
       "dadoscp.txt em maiúsculas e minúsculas: renomeie-o para dadoscp.txt"},
      {missing_with_near_name(NameLikeness::extension_twice, "dadoscp.txt.txt"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/foguetes, que contém \"dadoscp.txt.txt\", cujo nome termina "
       "em .txt duas vezes, como o Windows faz quando oculta as extensões: "
       "renomeie-o para dadoscp.txt (no Explorador de Arquivos, que o mostra "
       "como dadoscp.txt, para dadoscp)"},
      {missing_with_near_name(NameLikeness::no_extension, "dadoscp"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/foguetes, que contém \"dadoscp\", cujo nome não tem a "
       "extensão .txt: renomeie-o para dadoscp.txt"},
      {missing_with_near_name(NameLikeness::numbered_copy, "dadoscp (1).txt"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/foguetes, que contém \"dadoscp (1).txt\", uma cópia numerada "
       "como a que um navegador cria ao baixar o mesmo arquivo de novo: "
       "renomeie-a para dadoscp.txt"},
      {missing_with_near_name(NameLikeness::letters_swapped, "dadospc.txt"),
       "não foi possível encontrar dadoscp.txt na pasta de trabalho "
       "/home/eu/foguetes, que contém \"dadospc.txt\", cujo nome tem duas "
       "letras vizinhas trocadas: renomeie-o para dadoscp.txt"},
      // The system's reasons that the catalog knows.
      {error_of(Problem::cannot_open, kDataFileName, 0, kNoField, {}, EISDIR),
       "não foi possível abrir dadoscp.txt: É um diretório"},
      {error_of(Problem::cannot_read, kDataFileName, 0, kNoField, {}, EACCES),
       "não foi possível ler dadoscp.txt: Permissão negada"},
      {error_of(Problem::cannot_close),
       "não foi possível fechar dadoscp.txt: erro desconhecido"},
      {error_of(Problem::utf16_cut),
       "dadoscp.txt: o arquivo é texto UTF-16 (começa com uma marca de ordem "
       "de bytes), mas termina no meio de um caractere: tem um número ímpar "
       "de bytes"},
      {error_of(Problem::file_empty, kDataFileName, 0, 0),
       "dadoscp.txt: o arquivo está vazio; ele precisa de 12 valores: LL; T N; "
       "A B S M L YFO D CG DMAX"},
      {file_ends_before(0, 3, kUsualLines, kExample),
       "dadoscp.txt: o arquivo termina depois da linha 3, antes de LL "
       "(comprimento da coifa); ele precisa de 12 valores: LL; T N; A B S M L "
       "YFO D CG DMAX"},
      {file_ends_before(11, 3, kUsualLines, kExample),
       "dadoscp.txt: o arquivo termina depois da linha 3, antes de DMAX (nono "
       "valor da linha das aletas, não usado): os valores lidos foram LL = 10 "
       "(linha 1), T = 2 e N = 3 (linha 2), A = 8, B = 4, S = 6, M = 5, L = 7, "
       "YFO = 50, D = 4 e CG = 35 (linha 3); falta DMAX; se o valor que falta "
       "deveria vir antes, cada valor depois da lacuna foi lido como o do "
       "campo anterior ao seu. Acrescente o valor que falta no lugar certo; "
       "ele precisa de 12 valores: LL; T N; A B S M L YFO D CG DMAX"},
      // The first value of a read: no gap in it. Decimal commas.
      {file_ends_before(4, 9, one_a_line, {-1.5e-7, 1, 3, 8.25}),
       "dadoscp.txt: o arquivo termina depois da linha 9, antes de B (corda da "
       "ponta da aleta): os valores lidos foram LL = -1,5e-07 (linha 2), T = 1 "
       "(linha 5), N = 3 e A = 8,25 (linha 9); faltam B, S, M, L, YFO, D, CG e "
       "DMAX; se o valor que falta deveria vir antes, cada valor depois da "
       "lacuna foi lido como o do campo anterior ao seu. Acrescente o valor "
       "que falta no lugar certo; ele precisa de 12 valores: LL; T N; A B S M "
       "L YFO D CG DMAX"},
      {file_ends_before(3, 2, kUsualLines, {10, 8, 4}),
       "dadoscp.txt: o arquivo termina depois da linha 2, antes de A (corda "
       "da raiz da aleta): os valores lidos foram LL = 10 (linha 1), T = 8 e "
       "N = 4 (linha 2); faltam A, B, S, M, L, YFO, D, CG e DMAX; ele precisa "
       "de 12 valores: LL; T N; A B S M L YFO D CG DMAX"},
      {error_of(Problem::no_value, kDataFileName, 2, 2),
       "dadoscp.txt:2: N (número de aletas) não tem valor: há uma entrada "
       "vazia no lugar dele (duas vírgulas seguidas, uma vírgula no início, "
       "ou uma repetição como 3* sem nada depois)"},
      {error_of(Problem::slash, kDataFileName, 3, 6),
       "dadoscp.txt:3: uma barra (/) encerra os valores antes de M (distância "
       "de "
       "enflechamento da aleta); os valores esperados aqui são A B S M L YFO "
       "D CG DMAX"},
      {error_of(Problem::too_long, kDataFileName, 1, 0, std::string(1000, '7')),
       "dadoscp.txt:1: LL (comprimento da coifa) deve ser um número, mas foi "
       "encontrado um texto com mais de 1000 caracteres: "
       "\"7777777777777777777777777777777777777777...\""},
      {error_of(Problem::too_long, kDataFileName, 2, 1, "3"),
       "dadoscp.txt:2: T (código da forma da coifa) deve ser um número "
       "inteiro, mas foi encontrado um texto com mais de 1000 caracteres: "
       "\"3\""},
      {error_of(Problem::not_whole, kDataFileName, 2, 2, "3.5"),
       "dadoscp.txt:2: N (número de aletas) deve ser um número inteiro, mas "
       "foi encontrado \"3.5\""},
      {error_of(Problem::whole_out_of_range, kDataFileName, 2, 2, "2147483648"),
       "dadoscp.txt:2: N (número de aletas) deve ser um número inteiro de "
       "-2147483648 a 2147483647, mas foi encontrado \"2147483648\""},
      // What was found stays as it was typed, a comma and all.
      {error_of(Problem::not_real, kDataFileName, 3, 3, "8,5cm"),
       "dadoscp.txt:3: A (corda da raiz da aleta) deve ser um número, mas foi "
       "encontrado \"8,5cm\""},
      // A unit glued to a number.
      {error_of(Problem::not_real, kDataFileName, 3, 9, "100mm"),
       "dadoscp.txt:3: D (diâmetro do corpo) deve ser um número, mas foi "
       "encontrado \"100mm\"; o arquivo só aceita números, sem unidade, com "
       "todos os comprimentos numa mesma unidade, que ele não indica: "
       "escreva 100"},
      // Every value on line 1.
      {error_of(Problem::line_one_holds_more, kDataFileName, 1, 1,
                std::string("10\0002", 4)),
       "dadoscp.txt: o arquivo termina depois da linha 1, antes de T (código "
       "da forma da coifa), e a linha 1 tem mais valores além de LL = 10. Da "
       "linha 1 só se lê LL; o resto dessa linha, a partir de \"2\", é "
       "ignorado. Escreva os valores em três linhas: LL na linha 1; T N na "
       "linha 2; A B S M L YFO D CG DMAX na linha 3"},
      // A working directory that takes no new file.
      {error_of(Problem::cannot_create, "resposta.txt", 0, kNoField,
                "/usr/share/doc/cpstab/examples", EACCES),
       "não foi possível criar resposta.txt: Permissão negada; a pasta de "
       "trabalho /usr/share/doc/cpstab/examples não aceita arquivos novos: "
       "copie o arquivo de dados, ou os exemplos, para uma pasta sua e rode "
       "o programa lá"},
      {error_of(Problem::not_real, kDataFileName, 1, 0,
                std::string("1\0000\0", 4)),
       "dadoscp.txt:1: LL (comprimento da coifa) deve ser um número, mas foi "
       "encontrado \"1\\x000\\x00\"; os bytes NUL entre os caracteres parecem "
       "ser de um texto UTF-16 sem marca de ordem de bytes (BOM): salve o "
       "arquivo "
       "como UTF-8, ou como UTF-16 com marca de ordem de bytes"},
      {error_of(Problem::not_real, kDataFileName, 1, 0, std::string(3, '\0')),
       "dadoscp.txt:1: LL (comprimento da coifa) deve ser um número, mas foi "
       "encontrado \"\\x00\\x00\\x00\"; arquivos de texto não têm bytes NUL; "
       "este parece ser um arquivo binário, e não um arquivo de texto com "
       "valores. Escreva os valores como texto simples"},
      {error_of(Problem::real_out_of_range, kDataFileName, 3, 5, "1E400"),
       "dadoscp.txt:3: S (semienvergadura da aleta) deve ser um número com "
       "valor absoluto de no máximo 1,7976931348623157e308, mas foi "
       "encontrado \"1E400\""},
      {error_of(Problem::bad_repeat_count, kDataFileName, 3, 3, "0*5"),
       "dadoscp.txt:3: A (corda da raiz da aleta) tem uma repetição inválida: "
       "em r*valor, r deve ser um número inteiro a partir de 1, mas foi "
       "encontrado \"0*5\""},
      {error_of(Problem::bad_shape_code, kDataFileName, 2, 1, "4"),
       "dadoscp.txt:2: T (código da forma da coifa) deve ser 1 (cônica), 2 "
       "(ogival) ou 3 (parabólica), mas foi encontrado 4"},
      {error_of(Problem::cannot_write_report, "", 0, kNoField, {}, ENOSPC),
       "não foi possível escrever os resultados na saída padrão: Não há "
       "espaço livre no dispositivo"},
      {error_of(Problem::cannot_create, "resposta.txt", 0, kNoField, {},
                ENOENT),
       "não foi possível criar resposta.txt: Arquivo ou diretório não "
       "encontrado"},
      {error_of(Problem::cannot_write, "resposta.txt", 0, kNoField, {}, EFBIG,
                Cleanup::removed),
       "não foi possível gravar resposta.txt: Arquivo grande demais; o "
       "arquivo incompleto resposta.txt foi removido"},
      {error_of(Problem::cannot_write, "resposta.txt", 0, kNoField, {}, EFBIG,
                Cleanup::not_removed),
       "não foi possível gravar resposta.txt: Arquivo grande demais; não foi "
       "possível remover o arquivo incompleto resposta.txt"},
      {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
                Cleanup::link_target_emptied),
       "não foi possível gravar rocket.svg: Não há espaço livre no "
       "dispositivo; rocket.svg é um link simbólico, que foi mantido; o "
       "arquivo para o qual ele aponta foi esvaziado"},
      {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
                Cleanup::link_target_not_emptied),
       "não foi possível gravar rocket.svg: Não há espaço livre no "
       "dispositivo; rocket.svg é um link simbólico, que foi mantido; não foi "
       "possível esvaziar o arquivo para o qual ele aponta"},
      {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
                Cleanup::link_to_other),
       "não foi possível gravar rocket.svg: Não há espaço livre no "
       "dispositivo; rocket.svg é um link simbólico para algo que não é um "
       "arquivo comum; os dois foram deixados como estavam"},
      {error_of(Problem::cannot_write, "rocket.svg", 0, kNoField, {}, ENOSPC,
                Cleanup::not_regular),
       "não foi possível gravar rocket.svg: Não há espaço livre no "
       "dispositivo; rocket.svg não é um arquivo comum e foi deixado como "
       "estava"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // A number that the program writes gets a decimal comma, such as the limit
    // 1,7976931348623157e308, while a text quoted from the file keeps its point, as "3.5" does.
    EXPECT_EQ(describe(c.error, portuguese()), c.words);
  }
  // A reason that the catalog does not know stays in English, in the same
  // words on every platform.
  EXPECT_EQ(describe(error_of(Problem::cannot_open, kDataFileName, 0, kNoField,
                              {}, EBUSY),
                     portuguese()),
            "não foi possível abrir dadoscp.txt: Device or resource busy");
}

// Gives the advice as plain lines, in the order in which it is shown. The results are computed
// from the same rocket, so the two cannot disagree.
std::vector<std::string> portuguese_advice(const RocketData& rocket,
                                           const ReaderNotes& notes = {}) {
  std::vector<std::string> lines;
  for (const Advice& line :
       advice(rocket, compute_stability(rocket), notes, portuguese()))
    lines.push_back(line.text);
  return lines;
}

// The field is chosen by a pointer to a member of type double; the number of fins is an integer
// and has its own function below.
RocketData example_with(double RocketData::*field, double value) {
  RocketData rocket = kExample;
  rocket.*field = value;
  return rocket;
}

RocketData example_with_fins(std::int32_t N) {
  RocketData rocket = kExample;
  rocket.N = N;
  return rocket;
}

// Values from tests/checks/barrowman_reference.py, as in the advice's own
// tests.
// The warning on arguments given to a program that takes none.
TEST(Wording, IgnoredArgumentsInPortuguese) {
  // One argument takes the singular, "foi ignorado".
  EXPECT_EQ(
      ignored_arguments_text("cpstab", {"../meu/dadoscp.txt"}, portuguese()),
      "cpstab não recebe argumentos e lê dadoscp.txt na pasta de trabalho; por "
      "isso, \"../meu/dadoscp.txt\" foi ignorado. Rode o cpstab na pasta onde "
      "está o arquivo de dados");
  // Two arguments take the plural, "foram ignorados", and are joined as a list with "e". The texts
  // are quoted as they were given.
  EXPECT_EQ(ignored_arguments_text("cpstab", {"a", "b"}, portuguese()),
            "cpstab não recebe argumentos e lê dadoscp.txt na pasta de "
            "trabalho; por isso, \"a\" e \"b\" foram ignorados. Rode o cpstab "
            "na pasta onde está o arquivo de dados");
}

// Where the whole list is compared, a line too many or too few fails as well; where front() or
// back() is used, the test is about that one line and leaves the others open. The margin's line
// comes after the lines on single values, and a remedy comes last.
TEST(Wording, EveryKindOfAdviceInPortuguese) {
  using Lines = std::vector<std::string>;
  // D and DMAX are both 40 here, so D is judged by its proportions: S / D = 6 / 40 = 0.15, LL / D
  // = 10 / 40 = 0.25 and the length 59 / 40 = 1.475.
  EXPECT_EQ(
      portuguese_advice({10, 2, 3, 8, 4, 6, 5, 7, 50, 40, 35, 40}),
      (Lines{"D é 40: com esse diâmetro, as aletas teriam 0,15 vezes D de "
             "altura, a coifa 0,25 vezes D e o foguete 1,475 vezes D de "
             "comprimento. D parece estar numa unidade diferente da dos outros "
             "comprimentos, como mm num foguete em cm. Confira se D está na "
             "mesma unidade que LL, A, S, YFO e CG",
             "SM é -0,652: o centro de pressão fica à frente do "
             "centro de gravidade, e o foguete é estaticamente instável"}));
  // The margin is (47.36 - 60) / 4 = -3.16. For 1 caliber the centre of gravity has to lie at XCP
  // - D = 47.3645... - 4 = 43.3645..., which is given as 43,36: rounded down, so that the margin
  // does not fall short of 1.
  EXPECT_EQ(
      portuguese_advice(example_with(&RocketData::CG, 60)),
      (Lines{"CG é 60: o centro de gravidade fica atrás do foguete, que "
             "termina com as aletas em 59 (o arquivo de dados não informa o "
             "comprimento do corpo). Confira se você mediu CG a partir da "
             "ponta da coifa e na mesma unidade dos outros comprimentos",
             "SM é -3,16: o centro de pressão fica à frente do "
             "centro de gravidade, e o foguete é estaticamente instável",
             "CG é 60: para uma margem de 1 calibre com a mesma coifa e as "
             "mesmas aletas, leve o centro de gravidade para a frente, até "
             "43,36 (XCP - D). Use, por exemplo, lastro na coifa"}));
  // CG = 45 lies on the rocket, so there is no line about its place; the margin, (47.36 - 45) / 4
  // = 0.591, is positive but below 1, and the remedy is the same as for CG = 60.
  EXPECT_EQ(
      portuguese_advice(example_with(&RocketData::CG, 45)),
      (Lines{"SM é 0,591: o centro de pressão fica menos de 1 "
             "calibre atrás do centro de gravidade. O recomendado é uma margem "
             "de 1 a 2 calibres",
             "CG é 45: para uma margem de 1 calibre com a mesma coifa e as "
             "mesmas aletas, leve o centro de gravidade para a frente, até "
             "43,36 (XCP - D). Use, por exemplo, lastro na coifa"}));
  // The margin is (47.36 + 5) / 4 = 13.09, above the limit of 4 calibers. A centre of gravity
  // ahead of the nose tip gets its own line first.
  EXPECT_EQ(
      portuguese_advice(example_with(&RocketData::CG, -5)),
      (Lines{
          "CG é -5: o centro de gravidade fica à frente da ponta da "
          "coifa; CG é medido a partir da ponta da coifa em direção à "
          "cauda",
          "SM é 13,1: o centro de pressão fica mais de 4 calibres "
          "atrás do centro de gravidade, e o foguete é superestável: ele vira "
          "contra o vento (efeito cata-vento) e sobe menos quando venta. O "
          "recomendado é uma margem de 1 a 2 calibres"}));
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::CG, 4)).front(),
            "CG é 4: o centro de gravidade fica dentro da coifa, que termina "
            "em LL = 10. Um foguete com o motor instalado raramente se "
            "equilibra tão à frente. Confira se você mediu CG a partir da "
            "ponta da coifa e na mesma unidade dos outros comprimentos");
  // XCP - D is 9.964 here, less than LL = 10: the place to aim at lies inside the nose, so the
  // remedy turns from ballast to the fins.
  EXPECT_EQ(portuguese_advice({10, 1, 3, 7, 3, 0.6, 4, 2.09, 50, 3.3, 45, 3.3})
                .back(),
            "CG é 45: para uma margem de 1 calibre, o centro de gravidade "
            "teria de ficar em 9,964 (XCP - D), dentro da coifa, "
            "que termina em LL = 10. Só com lastro na coifa não se chega lá: "
            "aumente as aletas ou leve-as mais para trás");
  // The example with a second 5 after M, which pushes each later value one field on: L = 5, YFO =
  // 7, D = 50, CG = 4 and DMAX = 35. XCP - D is then negative, so no place on the rocket gives a
  // margin of 1 caliber.
  EXPECT_EQ(
      portuguese_advice({10, 2, 3, 8, 4, 6, 5, 5, 7, 50, 4, 35}).back(),
      "CG é 4: mesmo com o centro de gravidade na ponta da coifa, a margem "
      "fica abaixo de 1 calibre (XCP - D é -44,92, à frente da "
      "ponta da coifa). Aumente as aletas ou leve-as mais para trás");
  // The example with its last two values exchanged. It is recognised by CG being equal to D while
  // DMAX falls where a centre of gravity could be.
  EXPECT_EQ(portuguese_advice({10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 4, 35}).front(),
            "CG é 4 e DMAX é 35: CG é igual ao diâmetro do corpo D, e DMAX cai "
            "no foguete atrás da coifa, onde ficaria um centro de gravidade. "
            "CG e DMAX parecem trocados: a linha das aletas termina com CG e "
            "depois DMAX, que é o diâmetro escrito de novo");
  // The example with D and CG exchanged: now CG is the one equal to DMAX, and D has the value that
  // suits a centre of gravity.
  EXPECT_EQ(
      portuguese_advice({10, 2, 3, 8, 4, 6, 5, 7, 50, 35, 4, 4}).front(),
      "D é 35 e CG é 4: CG é igual a DMAX, o diâmetro escrito de novo, e D cai "
      "no foguete atrás da coifa, onde ficaria um centro de gravidade. D e CG "
      "parecem trocados: a linha das aletas termina com D, CG e depois DMAX");
  // The fins are in another unit than the body: S / D = 55 / 3.3 = 16.67 and A / YFO = 70 / 50 =
  // 1.4.
  EXPECT_EQ(
      portuguese_advice({10, 1, 3, 70, 30, 55, 40, 58.5, 50, 3.3, 43, 3.3})
          .front(),
      "A é 70 e S é 55: aletas com altura de 16,67 vezes o diâmetro "
      "do corpo (D = 3,3) e corda da raiz de 1,4 vezes o comprimento do "
      "foguete à frente delas (YFO = 50) indicam aletas e corpo em unidades "
      "diferentes, como mm e cm. Confira se A, B, S, M e L estão na mesma "
      "unidade que LL, YFO, D e CG");
  // M + B/2 - A/2 = 5 + 2 - 4 = 3 and S = 6, so the mid-chord line is √(9 + 36) = 6.708, and 12 is
  // far more than 10 % from it. This is the whole advice: the margin adds no line of its own.
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::L, 12)),
            Lines{"L é 12: uma aleta trapezoidal com A = 8, B = 4, S = 6 e M = "
                  "5 tem linha de meia corda de 6,708, √((M + B/2 "
                  "- A/2)² + S²); uma diferença de mais de 10 % indica um "
                  "erro de digitação, ou outro comprimento no lugar de L, "
                  "como o bordo de ataque ou a envergadura (a semienvergadura "
                  "é S)"});
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::B, -4)).front(),
            "B é -4: a corda da ponta da aleta não pode ser negativa (0 é uma "
            "ponta aguda, de aleta em delta)");
  // One line here, although LL = 0 is as much refused as D = 0 below: the line on results that
  // cannot be worked out is not added for it.
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::LL, 0)),
            Lines{"LL é 0: o comprimento da coifa deve ser maior que 0 para "
                  "que as equações tenham sentido"});
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::A, 0)).front(),
            "A é 0: a corda da raiz da aleta deve ser maior que 0 para que as "
            "equações tenham sentido");
  // L is 3 because with S = 0 the mid-chord line is M + B/2 - A/2 = 3; the example's 7 would not
  // agree with the other values and could add a line of its own. The nose alone puts XCP near 4.7,
  // and so the margin near (4.7 - 35) / 4 = -7.6.
  EXPECT_EQ(
      portuguese_advice({10, 2, 3, 8, 4, 0, 5, 3, 50, 4, 35, 4}),
      (Lines{
          "S é 0: aletas de semienvergadura 0 não geram força normal. Só conta "
          "a força normal da coifa, e o centro de pressão é o da própria coifa",
          "SM é -7,58: o centro de pressão fica à frente do centro de "
          "gravidade, e o foguete é estaticamente instável"}));
  // A diameter of 0 leaves four results without a value, and the second line names them; XF and
  // KFB are not among them.
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::D, 0)),
            (Lines{"D é 0: o diâmetro do corpo deve ser maior que 0 para que "
                   "as equações tenham sentido",
                   "Não é possível calcular CNF, CNR, XCP e SM com estes "
                   "valores"}));
  // CG enters the margin alone, so SM is the one result named. The word Infinity is written as it
  // is, not translated.
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::CG, -kInf)),
            (Lines{"CG é -Infinity: CG (posição do centro de gravidade) "
                   "precisa ser um número, nem infinito nem indefinido, para "
                   "que as equações tenham sentido",
                   "Não é possível calcular SM com estes valores"}));
  EXPECT_EQ(portuguese_advice(example_with(&RocketData::YFO, 5)).front(),
            "YFO é 5: o bordo de ataque das aletas fica sobre a coifa, que "
            "termina em LL = 10, e o método supõe as aletas no tubo do corpo; "
            "YFO é medido a partir da ponta da coifa");
  EXPECT_EQ(portuguese_advice(example_with_fins(-3)),
            Lines{"N é -3: o número de aletas não pode ser negativo"});
  EXPECT_EQ(portuguese_advice(example_with_fins(0)).front(),
            "N é 0: o foguete não tem aletas. Só conta a força normal da "
            "coifa, e o centro de pressão é o da própria coifa");
  // One fin takes the singular, "Com 1 aleta". front() is used because the low margin of a single
  // fin adds a line after this one.
  EXPECT_EQ(portuguese_advice(example_with_fins(1)).front(),
            "N é 1: as equações das aletas e da interferência valem para 3 ou "
            "4 aletas. Com 1 aleta, os resultados são só uma estimativa");
  // Two fins take the plural, and the margin of about 2.44 calibers lies in the stable band, so
  // this line is the whole advice.
  EXPECT_EQ(
      portuguese_advice(example_with_fins(2)),
      Lines{"N é 2: as equações das aletas e da interferência valem para 3 ou "
            "4 aletas. Com 2 aletas, os resultados são só uma estimativa"});
}

TEST(Wording, WhatTheReaderNoticedInPortuguese) {
  ReaderNotes notes;
  read_text("10,5\n2 3\n8 4 6,5 5 7 50 4 35 4\n", notes);
  // The advice is asked for the worked example, which has no advice of its own, so the lines are
  // those of the reader's notes.
  EXPECT_EQ(portuguese_advice(kExample, notes),
            (std::vector<std::string>{
                "dadoscp.txt:1: \"10,5\" foi lido como dois valores, 10 e 5: "
                "10 foi para LL (comprimento da coifa), e 5 não foi lido. No "
                "arquivo de dados, a vírgula separa valores. Escreva a parte "
                "decimal com ponto: 10.5",
                "dadoscp.txt:3: \"6,5\" foi lido como dois valores, 6 e 5: 6 "
                "foi para S (semienvergadura da aleta), 5 foi para M "
                "(distância de enflechamento da aleta), e cada valor seguinte "
                "foi parar um campo adiante. No arquivo de dados, a vírgula "
                "separa valores. Escreva a parte decimal com ponto: 6.5"}));
  // Separate notes, so that nothing from the first text can appear in the second list.
  ReaderNotes unread;
  read_text("10 20.5\n2 3\n8 4 6 5 7 50 4 35 4\n", unread);
  EXPECT_EQ(portuguese_advice(kExample, unread),
            std::vector<std::string>{
                "dadoscp.txt:1: \"20.5\" não foi lido: o resto da linha depois "
                "de LL (comprimento da coifa) é ignorado. O arquivo pode ter "
                "um valor a mais, ou um a menos antes dele"});
}

// The texts of the drawing's caption, joined again where they were wrapped.
std::string caption_of(const std::string& svg) {
  // Without a caption, start and end are both npos, the loop does not run and the result is empty,
  // which then fails the caller's comparison.
  const std::size_t start = svg.find("<g id=\"caption\">");
  const std::size_t end = svg.find("</g>", start);
  std::string text;
  // The end of the group bounds the search, as other text elements may follow it. When no text is
  // left, find gives npos, which is not less than end, and the loop stops.
  for (std::size_t at = svg.find("<text", start); at < end;
       at = svg.find("<text", at + 1)) {
    // Skips the element's attributes up to the end of its opening tag; the words run from there to
    // the closing tag.
    const std::size_t open = svg.find('>', at) + 1;
    // A blank replaces each line break of the wrapping, and none is put before the first line.
    text += (text.empty() ? "" : " ") +
            svg.substr(open, svg.find("</text>", open) - open);
  }
  return text;
}

// The page's sentences around the values: the verdict, each field's check,
// a link refused, and the length, with a decimal comma in the numbers that
// they show, and the point in a value's text as the data file holds it.
// Each advice line is a sentence of its own, which the page and the
// caption show on a line: it begins with a capital in both languages,
// the results that cannot be worked out included.
TEST(Wording, EachAdviceLineBeginsWithACapital) {
  // Designs that lead to different lines: values refused, results that cannot be worked out, a
  // centre of gravity off the rocket at either end, fins over the nose, and none at all.
  const RocketData designs[] = {
      example_with(&RocketData::D, 0),
      example_with(&RocketData::CG, -kInf),
      example_with(&RocketData::CG, 60),
      example_with(&RocketData::CG, -5),
      example_with(&RocketData::A, 0),
      example_with(&RocketData::LL, 0),
      example_with(&RocketData::YFO, 5),
      example_with_fins(0),
      {10, 2, 3, 8, 4, 0, 5, 3, 50, 4, 35, 4},
  };
  // An accented capital takes two bytes in UTF-8, so it is compared as a prefix and not by the
  // first char. The portuguese verb "É" is not among the starts expected; the list just holds the
  // capitals a sentence could begin with.
  const auto begins_with_a_capital = [](const std::string& line) {
    for (const char* capital : {"Á", "À", "É", "Ó", "Ú"})
      if (line.rfind(capital, 0) == 0) return true;
    // An empty line counts as a failure, and is tested before its first character is used.
    return !line.empty() && line[0] >= 'A' && line[0] <= 'Z';
  };
  // The advice is made anew in each language, so a translation that begins with a small letter is
  // caught even where the English is right.
  for (const RocketData& design : designs)
    for (const Language* language : {&kEnglish, &portuguese()})
      for (const Advice& line :
           advice(design, compute_stability(design), {}, *language))
        EXPECT_TRUE(begins_with_a_capital(line.text)) << line.text;
}

// Explore's row for a field that no value gives the margin asked: the
// margin as typed chooses the plural, 1,5 calibre in Portuguese.
TEST(Wording, NoValueForTheMarginTakesThePluralOfTheMarginAsked) {
  // 1.5 is the row that tells the languages apart: plural in English, singular in Portuguese, as
  // its integer part is 1.
  const struct {
    double margin;
    const char* english;
    const char* portuguese;
  } cases[] = {
      {1, "No value of T alone gives a margin of 1 caliber",
       "Mudando só T, nenhum valor dá uma margem de 1 calibre"},
      {1.5, "No value of T alone gives a margin of 1.5 calibers",
       "Mudando só T, nenhum valor dá uma margem de 1,5 calibre"},
      {2, "No value of T alone gives a margin of 2 calibers",
       "Mudando só T, nenhum valor dá uma margem de 2 calibres"},
  };
  for (const auto& c : cases) {
    // The margin is passed as a number; the function writes it as text, and that text chooses the
    // form and gets the comma.
    EXPECT_EQ(no_value_for_margin(field::T, c.margin, kEnglish), c.english);
    EXPECT_EQ(no_value_for_margin(field::T, c.margin, portuguese()),
              c.portuguese);
  }
}

// A value that gives the margin only beyond what a person builds: the
// margin asked chooses the plural there too.
TEST(Wording, BeyondTheBoundsTakesThePluralOfTheMarginAsked) {
  // CG = 47.5 lies just behind the example's XCP of 47.36, so the margin is slightly negative and
  // has to be raised.
  RocketData forward = kExample;
  forward.CG = 47.5;
  const struct {
    double margin;
    const char* english;
    const char* portuguese;
  } cases[] = {
      {1,
       "S would have to be 90, more than 3 body diameters: no rocket like "
       "this one gets 1 caliber from S alone",
       "S teria de ser 90, mais de 3 vezes o diâmetro do corpo: nenhum foguete "
       "como este chega a 1 calibre mudando só S"},
      {1.5,
       "S would have to be 90, more than 3 body diameters: no rocket like "
       "this one gets 1.5 calibers from S alone",
       "S teria de ser 90, mais de 3 vezes o diâmetro do corpo: nenhum foguete "
       "como este chega a 1,5 calibre mudando só S"},
      {2,
       "S would have to be 90, more than 3 body diameters: no rocket like "
       "this one gets 2 calibers from S alone",
       "S teria de ser 90, mais de 3 vezes o diâmetro do corpo: nenhum foguete "
       "como este chega a 2 calibres mudando só S"},
  };
  for (const auto& c : cases) {
    // The 90 is handed in and not worked out, so it is the same for each margin. It is 90 / 4 =
    // 22.5 body diameters, well beyond the 3 that the sentence names.
    EXPECT_EQ(beyond_bounds_text(forward, field::S, 90, c.margin, kEnglish),
              c.english);
    EXPECT_EQ(beyond_bounds_text(forward, field::S, 90, c.margin, portuguese()),
              c.portuguese);
  }
}

TEST(Wording, ThePagesSentencesInPortuguese) {
  const Language& pt = portuguese();
  // Each rocket has the verdict in full and in its short form. Where there is no verdict the two
  // are the same sentence.
  struct Case {
    RocketData rocket;
    const char* text;
    const char* summary;
  };
  // The next three change CG alone, which moves the margin and leaves the length at 59. The shares
  // follow from it: (47.36 - 60) / 59 = -21.4 %, (47.36 - 45) / 59 = 4.01 % and (47.36 + 5) / 59 =
  // 88.8 %.
  RocketData unstable = kExample;
  unstable.CG = 60;
  RocketData marginal = kExample;
  marginal.CG = 45;
  RocketData overstable = kExample;
  overstable.CG = -5;
  // A root chord of 0 is refused, so there is no margin to show and the sentence gives the reason
  // instead.
  RocketData no_root = kExample;
  no_root.A = 0;
  const Case cases[] = {
      {kExample, "Estável: a margem é de 3,09 calibres (21 % do comprimento).",
       "Estável: 3,09 calibres, 21 % do comprimento."},
      {unstable,
       "Instável: a margem é de -3,16 calibres (-21,4 % do comprimento); o "
       "centro de pressão fica à frente do centro de gravidade. Não lance o "
       "foguete assim.",
       "Instável: -3,16 calibres, -21,4 % do comprimento."},
      {marginal,
       "Pouco estável: a margem é de 0,591 calibre (4,01 % do comprimento), "
       "menor que 1. O recomendado é de 1 a 2 calibres.",
       "Pouco estável: 0,591 calibre, 4,01 % do comprimento."},
      {overstable,
       "Superestável: a margem é de 13,1 calibres (88,8 % do comprimento), "
       "maior que 4. O foguete vai virar contra o vento.",
       "Superestável: 13,1 calibres, 88,8 % do comprimento."},
      {no_root,
       "Sem veredito: A é 0, e as equações só têm sentido se A for maior que "
       "0.",
       "Sem veredito: A é 0, e as equações só têm sentido se A for maior que "
       "0."},
  };
  for (const Case& c : cases) {
    const StabilityResults results = compute_stability(c.rocket);
    // The verdict is reached once and then worded twice, so the long and the short form speak of
    // the same band.
    const Verdict verdict = margin_verdict(c.rocket, results);
    EXPECT_EQ(verdict_text(verdict, c.rocket, results, pt), c.text);
    EXPECT_EQ(verdict_summary(verdict, c.rocket, results, pt), c.summary);
  }
  // What was typed is quoted as it stands, and the reason follows it.
  EXPECT_EQ(
      describe_field_text(field::S, check_field_text(field::S, "12 5"), pt),
      "S deve ser um único número: \"12 5\" contém dois números");
  // N asks for a whole number, where S and A ask for a number.
  EXPECT_EQ(describe_field_text(field::N, check_field_text(field::N, ""), pt),
            "N deve ser um único número inteiro: o campo está vazio");
  // The text is checked without a language and then described in Portuguese: what is ambiguous
  // depends on how the text was checked, not on the language of the answer. Both readings are
  // offered, 1,5 and 1500.
  EXPECT_EQ(
      describe_field_text(field::A, check_field_text(field::A, "1,500"), pt),
      "A deve ser um único número: \"1,500\" é 1,5 com vírgula "
      "decimal, mas 1500 com vírgula separando milhares; escreva 1,5 "
      "ou 1500");
  // Checked as Portuguese, it is the point that is ambiguous. The comma in "1,500" is then the
  // decimal comma, as the table below shows by its empty note.
  EXPECT_EQ(describe_field_text(field::A,
                                check_field_text(field::A, "1.500", pt), pt),
            "A deve ser um único número: \"1.500\" é 1,5 com ponto decimal, "
            "mas 1500 com ponto separando milhares; escreva 1,5 ou 1500");
  // A number typed as a Brazilian writes it, and as an English speaker.
  const struct {
    // The literal with hexadecimal escapes is split before its digits, as such an escape takes in
    // each hexadecimal digit that follows and would swallow the 345.
    const char* text;
    // Empty where the text was read just as it was typed; otherwise the number that was
    // understood, so that the reader can see a wrong guess.
    const char* note;
  } typed[] = {{"3,5", ""},
               {"1,500", ""},
               {"3.5", "lido como 3,5"},
               {"1 500", "lido como 1500"},
               {"1.234,5", "lido como 1234,5"},
               {"12\xE2\x80\x89"
                "345,6",
                "lido como 12345,6"},
               {"1,234.5", "lido como 1234,5"}};
  for (const auto& t : typed)
    EXPECT_EQ(field_text_note(check_field_text(field::A, t.text, pt), pt),
              t.note)
        << t.text;
  // Filled by hand with a problem and the field's name. describe_names gives the reason, and
  // link_not_loaded puts it into the sentence about the link.
  FieldTexts missing;
  missing.problem = NamesProblem::missing;
  missing.name = "CG";
  EXPECT_EQ(link_not_loaded(describe_names(missing, pt), pt),
            "Este link não foi carregado: ele não tem valor para CG.");
  // The length is passed as text with a point and shown with a comma; the unit is put in as given.
  EXPECT_EQ(length_of_rocket("59.5", "cm", pt),
            "O comprimento é 59,5 cm, da ponta da coifa ao fim do corpo.");
}

TEST(Wording, TheDrawingInPortuguese) {
  const Language& pt = portuguese();
  const StabilityResults results = compute_stability(kExample);
  // No advice is passed, so the caption holds no warnings; a drawing with them follows below.
  const std::string svg = rocket_drawing(kExample, results, {}, pt);
  EXPECT_NE(svg.find("<title>O foguete de dadoscp.txt</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">SM = 3,09 calibres, 21 % do comprimento</text>"),
            std::string::npos);
  // The six results keep 15 digits for whoever compares them with the printed table, while the
  // sentences around them round the same values: 3,09 for the margin and 47,36 for XCP.
  EXPECT_EQ(caption_of(svg),
            "O foguete de dadoscp.txt em escala, na sua própria unidade de "
            "comprimento: 3 aletas, coifa ogival. CNF XF KFB CNR XCP SM: "
            "10,6442082057438 53,7777777777778 1,25 15,3052602571798 "
            "47,3645868939762 3,09114672349406 A margem, 3,09 calibres, é 21 % "
            "do comprimento da ponta da coifa ao fim do corpo, 59. Círculo "
            "dividido em quartos: o "
            "centro de gravidade, CG = 35. Círculo com um ponto: o centro de "
            "pressão, XCP = 47,36. Traços: o centro de pressão da "
            "própria coifa, XN, e o das aletas, XF.");
  // Only words change: the picture's numbers keep their points. The longer
  // caption may take more lines, and so the picture more height, below it.
  const auto picture = [](const std::string& drawing) {
    // Starts at the first polygon and ends before the caption, which leaves out the title and the
    // picture's size, as both may differ between the languages.
    const std::size_t start = drawing.find("<polygon");
    const std::string part =
        drawing.substr(start, drawing.find("<g id=\"caption\">") - start);
    std::string bare;
    // Each turn copies up to the content of one text element, adds the closing tag and goes on
    // after it, so the tags with their positions are compared and the words are not.
    for (std::size_t at = 0; at < part.size();) {
      const std::size_t end = part.find("</text>", at);
      // No further text: the rest is copied as it is, and the loop has to be left here because at
      // would not move on.
      if (end == std::string::npos) {
        bare += part.substr(at);
        break;
      }
      // The text's content, which holds no '>', is left out.
      const std::size_t open = part.rfind('>', end) + 1;
      bare += part.substr(at, open - at) + "</text>";
      at = end + std::strlen("</text>");
    }
    return bare;
  };
  const std::string english = rocket_drawing(kExample, results, {});
  // Equal pictures show that the comma stays out of the coordinates, where SVG would read it as a
  // separator between two numbers.
  EXPECT_EQ(picture(svg), picture(english));
  // Makes sure that the pictures compared hold a fin at all. Its root runs from 50 to 58 at half
  // the diameter, 2, and its tip from 55 to 59 at 2 + S = 8.
  EXPECT_NE(picture(svg).find("points=\"50,-2 58,-2 59,-8 55,-8\""),
            std::string::npos);

  // No fins and a diameter of 0: there is no body to draw and no centre of pressure to mark, and
  // the caption has to say so for each.
  const RocketData unstable{10, 1, 0, 7, 3, 2.5, 4, 3.2, 50, 0, 45, 3.3};
  const StabilityResults no_body = compute_stability(unstable);
  // The advice is passed here, so that its first line appears in the caption as a warning.
  const std::string drawn =
      rocket_drawing(unstable, no_body, advice(unstable, no_body, {}, pt), pt);
  const std::string caption = caption_of(drawn);
  for (const char* part :
       {": sem aletas, coifa cônica.",
        "Fora do desenho: o tubo do corpo e a coifa: D é 0, que não é um "
        "comprimento maior que 0.",
        "Sem a marca do centro de pressão: não é possível calcular XCP com "
        "estes valores.",
        "Aviso: D é 0: o diâmetro do corpo deve ser maior que 0 para que as "
        "equações tenham sentido"})
    EXPECT_NE(caption.find(part), std::string::npos) << part << "\n" << caption;
  const RocketData far{10, 3, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  // An infinite CG cannot be placed on the drawing; the caption gives the reason in place of the
  // mark.
  RocketData far_cg = far;
  far_cg.CG = kInf;
  const StabilityResults far_results = compute_stability(far_cg);
  EXPECT_NE(caption_of(rocket_drawing(far_cg, far_results, {}, pt))
                .find("coifa parabólica. CNF XF KFB CNR XCP SM: "),
            std::string::npos);
  EXPECT_NE(caption_of(rocket_drawing(far_cg, far_results, {}, pt))
                .find("Sem a marca do centro de gravidade: CG é Infinity, que "
                      "não é um ponto do foguete."),
            std::string::npos);
  // The margin is (47.36 - 10) / 4 = 9.34, or 63.3 % of 59. Beyond the stable band the label adds
  // the verdict's word, which the label of the worked example above does not have.
  RocketData overstable = kExample;
  overstable.CG = 10;
  EXPECT_NE(rocket_drawing(overstable, compute_stability(overstable), {}, pt)
                .find(">SM = 9,34 calibres, 63,3 % do comprimento: "
                      "superestável</text>"),
            std::string::npos);
  // The same at the other end: a negative margin and a negative share, with the word for unstable.
  RocketData behind = kExample;
  behind.CG = 60;
  EXPECT_NE(rocket_drawing(behind, compute_stability(behind), {}, pt)
                .find(">SM = -3,16 calibres, -21,4 % do comprimento: "
                      "instável</text>"),
            std::string::npos);
}

TEST(Wording, TheStretchesOfASweepInPortuguese) {
  const Language& pt = portuguese();
  // The worked example's S from 2 to 12, as written, as cpstab-sweep(1)
  // shows its stretches.
  const std::vector<Stretch> stretches =
      margin_stretches(kExample, {5, 2, 12, 3, Twins::as_written});
  // The range has three values, 2, 7 and 12, yet gives five stretches, as the crossings between
  // the values are found too.
  std::vector<std::string> lines;
  for (const Stretch& s : stretches) lines.push_back(stretch_text(s, 5, pt));
  // Each end is rounded into its own stretch, so the ends of neighbours differ in the last digit:
  // the crossing at 3.383390... closes one stretch at 3,383 and opens the next at 3,384. A value
  // read from a sentence then keeps what the sentence says of it.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "S de 2 a menos de 2,773 torna o foguete "
                "instável, com SM abaixo de 0",
                "S de 2,774 a menos de 3,383 deixa o "
                "foguete pouco estável, com SM de 0 a menos de 1 calibre",
                "S de 3,384 a 4,268 mantém a margem "
                "entre 1 e 2 calibres, o recomendado",
                "S acima de 4,269 e até 9,819 mantém o "
                "foguete estável, com SM acima de 2 e até 4 calibres",
                "S acima de 9,82 e até 12 torna o foguete "
                "superestável, com SM acima de 4"}));
  // The stretches from here on are filled by hand, which reaches each wording without a design
  // that leads to it.
  Stretch whole;
  whole.state.reason = NoVerdict::not_positive;
  whole.state.field = 9;
  whole.low = -1;
  whole.high = 0;
  // Both ends are ends of the range, and the sentence adds that it is the whole range.
  whole.low_is_range_end = whole.high_is_range_end = true;
  EXPECT_EQ(stretch_text(whole, 9, pt),
            "D de -1 a 0, o intervalo inteiro, não dá veredito: D (diâmetro do "
            "corpo) não é maior que 0");
  Stretch alone;
  alone.state.band = MarginBand::usual_aim;
  // With low equal to high the stretch is a single value, and the sentence names it alone instead
  // of a range.
  alone.low = alone.high = 3;
  EXPECT_EQ(stretch_text(alone, 2, pt),
            "só N = 3 mantém a margem entre 1 e 2 calibres, o recomendado");
  Stretch between;
  between.state.reason = NoVerdict::not_finite;
  between.state.field = 0;
  between.low = 0.5;
  between.high = 1.5;
  // Neither end belongs to the stretch: "acima de" and "abaixo de". The cases below reuse this
  // stretch and change the flags, so the order of these steps matters.
  between.low_named = between.high_named = false;
  EXPECT_EQ(stretch_text(between, 3, pt),
            "A acima de 0,5 e abaixo de 1,5 não dá veredito: LL (comprimento "
            "da coifa) é infinito ou indefinido");
  between.state.reason = NoVerdict::negative;
  between.state.field = 4;
  // The low end now belongs to it and the high end still does not: "de 0,5 a menos de 1,5".
  between.low_named = true;
  EXPECT_EQ(stretch_text(between, 3, pt),
            "A de 0,5 a menos de 1,5 não dá veredito: B (corda da ponta da "
            "aleta) é negativo");
  // The field set above stays in place, but this reason is about the margin and its sentence names
  // no field.
  between.state.reason = NoVerdict::margin_not_finite;
  between.low_named = false;
  // The remaining combination, with the high end inside and the low end outside: "acima de 0,5 e
  // até 1,5".
  between.high_named = true;
  EXPECT_EQ(stretch_text(between, 3, pt),
            "A acima de 0,5 e até 1,5 não dá veredito: não é possível calcular "
            "a margem");
}

// The texts of a group of the plot, joined again where they were wrapped.
std::string texts_of_group(const std::string& svg, const char* id) {
  // Matches a group whose opening tag holds the id and nothing more; with another attribute after
  // it the group is not found and the result is empty.
  const std::size_t start = svg.find(std::string("<g id=\"") + id + "\">");
  const std::size_t end = svg.find("</g>", start);
  std::string text;
  for (std::size_t at = svg.find("<text", start); at < end;
       at = svg.find("<text", at + 1)) {
    const std::size_t open = svg.find('>', at) + 1;
    text += (text.empty() ? "" : " ") +
            svg.substr(open, svg.find("</text>", open) - open);
  }
  return text;
}

// Whether the text holds the number as a whole, neither preceded nor
// followed by another digit or a decimal separator and digit.
bool holds_number(const std::string& text, const std::string& number) {
  for (std::size_t at = text.find(number); at != std::string::npos;
       at = text.find(number, at + 1)) {
    // The first character after the number, which may lie beyond the end of the text and is tested
    // for that before it is read.
    const std::size_t end = at + number.size();
    const bool digit_before = at > 0 && is_digit(text[at - 1]);
    // "1.5" is not found in "1.50460", where a digit follows, nor "3" in "3.09", where a separator
    // and a digit do. In "43.36." the point ends the sentence, and the number counts.
    const bool more_after =
        end < text.size() &&
        (is_digit(text[end]) ||
         ((text[end] == '.' || text[end] == ',') && end + 1 < text.size() &&
          is_digit(text[end + 1])));
    // A place that does not fit is passed over, and the search goes on one character later, so a
    // longer number earlier in the text does not hide the right one.
    if (!digit_before && !more_after) return true;
  }
  return false;
}

// The line break after each line keeps a number at its end from running into the next line's first
// digit.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The advice without any reader's notes, in the language asked for; the test below searches it as
// one text.
std::string advice_text(const RocketData& rocket, const Language& language) {
  std::vector<std::string> lines;
  for (const Advice& line :
       advice(rocket, compute_stability(rocket), {}, language))
    lines.push_back(line.text);
  return joined(lines);
}

// The long and the short form together, so that a number left unrounded in either is found.
std::string verdict_of(const RocketData& rocket, const Language& language) {
  const StabilityResults results = compute_stability(rocket);
  const Verdict verdict = margin_verdict(rocket, results);
  return verdict_text(verdict, rocket, results, language) + "\n" +
         verdict_summary(verdict, rocket, results, language);
}

// Takes the caption's lines straight from their source, before they are wrapped and placed in the
// drawing.
std::string caption_text(const RocketData& rocket, const Language& language) {
  return joined(
      drawing_caption(rocket, compute_stability(rocket), {}, language));
}

std::string stretches_text(const Language& language) {
  std::vector<std::string> lines;
  for (const Stretch& s :
       margin_stretches(kExample, {field::S, 2, 12, 3, Twins::as_written}))
    lines.push_back(stretch_text(s, field::S, language));
  return joined(lines);
}

// The sentence offering a value of S for the margin. It is empty when no value of S was found, and
// then the search for the rounded number in it fails.
std::string offered_for(double margin, const Language& language) {
  for (const MarginTarget& target : values_for_margin(kExample, margin))
    if (target.field == field::S && target.found)
      return offered_text(target, language);
  return {};
}

// Every place that says a number in a sentence, in both languages: a value
// worked out to 4 significant digits, a limit rounded to its safe side, a
// margin as the verdict gives it, none of them in exponent form, and none
// with the digits it was worked out to. The numbers are those of
// tests/checks/barrowman_reference.py rounded by hand: the example's XCP
// is 47.36458689397623, its margin 3.0911467234940577.
TEST(Wording, EveryNumberInASentenceIsRoundedForAPerson) {
  RocketData long_line = kExample;
  long_line.L = 12;  // its fin's mid-chord line is √45 = 6.7082039...
  // The fins are in another unit than the body, which brings out the line with 55 / 3.3 =
  // 16.666... in it.
  RocketData fins_in_mm{10, 1, 3, 70, 30, 55, 40, 58.5, 50, 3.3, 43, 3.3};
  // A CG written a digit too long: the margin is (XCP - 3550) / 4 =
  // -875.658..., the share -5937 % of the length.
  const RocketData far_back = example_with(&RocketData::CG, 3550);
  const RocketData forward = example_with(&RocketData::CG, 45);
  using Text = std::function<std::string(const Language&)>;
  // text is called once for each language. rounded must appear in it as a whole number, and exact
  // must not appear at all.
  struct Case {
    const char* place;
    Text text;
    const char* rounded;  // in English; with the comma in Portuguese
    const char* exact;    // the start of the number it is rounded from
  };
  // The inner function holds a copy of the rocket, so it does not refer to the outer function's
  // parameter once that call is over.
  const auto advice_on = [](const RocketData& r) {
    return [r](const Language& l) { return advice_text(r, l); };
  };
  const auto verdict_on = [](const RocketData& r) {
    return [r](const Language& l) { return verdict_of(r, l); };
  };
  const auto caption_on = [](const RocketData& r) {
    return [r](const Language& l) { return caption_text(r, l); };
  };
  // The caption also lists the six results with all their digits, so for two rows exact holds a
  // piece of the sentence, the full stop or "SM = ", to keep the list from matching. The other
  // rows give the first digits that rounding should have removed.
  const Case cases[] = {
      // XCP - D = 43.3645868939762, rounded towards the nose.
      {"advice: where CG must go", advice_on(forward), "43.36", "43.3645"},
      // (47.3645868939762 - 45) / 4 = 0.59114...
      {"advice: the margin", advice_on(forward), "0.591", "0.59114"},
      {"advice: the mid-chord line", advice_on(long_line), "6.708", "6.70820"},
      // S / D = 55 / 3.3 = 16.666...
      {"advice: the fins in body diameters", advice_on(fins_in_mm), "16.67",
       "16.6666"},
      {"verdict: the margin", verdict_on(kExample), "3.09", "3.0911"},
      // -875.658... to 3 digits, and no share of the length.
      {"verdict: a CG far outside the rocket", verdict_on(far_back), "-876",
       "-875.6"},
      {"caption: XCP", caption_on(kExample), "47.36", "47.3645868939762."},
      // The six results keep every digit; the sentence has its own.
      {"caption: a CG far outside the rocket", caption_on(far_back), "-876",
       "SM = -875.6"},
      // cpstab-sweep(1)'s crossings, 3.383390151904794 and
      // 4.26890173515935, rounded into the stretch of the usual aim.
      {"sweep: a crossing rounded up", stretches_text, "3.384", "3.38339"},
      {"sweep: a crossing rounded down", stretches_text, "4.268", "4.26890"},
      {"sweep: the fin's own line",
       [&](const Language& l) {
         // followers gives what changes along with S, and followers_notes puts it into sentences;
         // here the note names the mid-chord line of the fin, √45 = 6.708.
         return joined(followers_notes(
             long_line, followers(long_line, field::S, Twins::follow), l));
       },
       "6.708", "6.70820"},
      // S = 3.56 with L = 4.7 gives 1.50460894425708.
      {"sweep: the margin offered",
       [](const Language& l) { return offered_for(1.5, l); }, "1.5", "1.5046"},
      {"sweep: a value beyond the bounds",
       [](const Language& l) {
         return beyond_bounds_text(kExample, field::CG, 123.456789, 1.5, l);
       },
       "123.5", "123.45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    for (const Language* language : {&kEnglish, &portuguese()}) {
      const std::string text = c.text(*language);
      // number_in turns the English digits into those of the language, so one table serves both.
      EXPECT_TRUE(holds_number(text, number_in(*language, c.rounded))) << text;
      EXPECT_EQ(text.find(number_in(*language, c.exact)), std::string::npos)
          << text;
      // An exponent such as e+03 would come from writing a large number in a general format; -876
      // is to be shown in plain digits.
      EXPECT_EQ(text.find("e+"), std::string::npos) << text;
    }
  }
}

// A margin whose share is beyond a whole length says where the centre of
// gravity lies instead of the share: a CG of 3550 on a rocket of 59 gives
// -5937 %, and 60 % from a CG of 0 is still on the rocket.
TEST(Wording, ACentreOfGravityOutsideTheRocketIsSaidInWords) {
  struct Case {
    double CG;
    const char* english;
    const char* portuguese;
  };
  // The first two have a share beyond 100 % in size, one behind the rocket and one ahead of it;
  // the third stays below and keeps its percentage.
  const Case cases[] = {
      {3550,
       "Unstable: the margin is -876 calibers (the centre of gravity lies "
       "outside the rocket); ",
       "(o centro de gravidade fica fora do foguete)"},
      // (47.36458689397623 + 20) / 59 = 114 %: ahead of the nose tip.
      {-20, "(the centre of gravity lies outside the rocket)",
       "(o centro de gravidade fica fora do foguete)"},
      // (47.36458689397623 - 12) / 59 = 59.9 %.
      {12, "(59.9 % of the length)", "(59,9 % do comprimento)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.CG);
    const RocketData rocket = example_with(&RocketData::CG, c.CG);
    EXPECT_NE(verdict_of(rocket, kEnglish).find(c.english), std::string::npos)
        << verdict_of(rocket, kEnglish);
    EXPECT_NE(verdict_of(rocket, portuguese()).find(c.portuguese),
              std::string::npos)
        << verdict_of(rocket, portuguese());
    // Taken from the expected English words, so a row added to the table needs no flag of its own.
    const bool outside =
        std::string(c.english).find("outside") != std::string::npos;
    const std::string caption = caption_text(rocket, kEnglish);
    // Compares whether the sentence was found with whether it should be, so it must be there for
    // the first two rows and absent for the third.
    EXPECT_EQ(caption.find("puts the centre of gravity outside the rocket, "
                           "whose length from the nose tip to the end of the "
                           "body is 59.") != std::string::npos,
              outside)
        << caption;
    // The reverse of the check above: the percentage appears just where the words about the centre
    // of gravity do not.
    EXPECT_EQ(caption.find("% of the length") == std::string::npos, outside)
        << caption;
    const std::string svg =
        rocket_drawing(rocket, compute_stability(rocket), {}, kEnglish);
    EXPECT_EQ(svg.find("e+"), std::string::npos);
  }
}

TEST(Wording, ThePlotOfASweepInPortuguese) {
  const Language& pt = portuguese();
  RocketData rocket = kExample;
  rocket.D = 0.5;  // a margin far above the plot's top, cut off there
  // Field 9 is D. The range begins at the rocket's own value, 0.5, so that value is inside it and
  // gets its dot and its note.
  const SweepRange range{9, 0.5, 2, 16};
  const std::string svg =
      sweep_plot(rocket, range, margin_stretches(rocket, range), pt);
  EXPECT_NE(svg.find("<title>SM em função de D (diâmetro do corpo)</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">SM, em calibres</text>"), std::string::npos);
  EXPECT_NE(svg.find(">D, na unidade do arquivo de dados</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">1,5</text>"), std::string::npos);  // a tick
  // The whole text of the notes is compared, in order. The last one is there because the margins
  // of so thin a body go beyond the highest one shown.
  EXPECT_EQ(texts_of_group(svg, "notes"),
            "Sombreado: SM de 1 a 2 calibres, o recomendado. Tracejado: 4 "
            "calibres; acima disso, o foguete é superestável. Círculos: onde "
            "SM cruza 0, 1, 2 ou 4. Ponto: D = 0,5, o valor de dadoscp.txt. "
            "Margens além das mostradas são cortadas na borda do gráfico.");
  // No diameter from -2 to 0 has a verdict, and the rocket's own 0.5 lies outside. The notes
  // change with it: the dot gives way to a sentence about the value, the grey area is explained,
  // and nothing is cut off.
  const SweepRange elsewhere{9, -2, 0, 5};
  EXPECT_EQ(
      texts_of_group(sweep_plot(rocket, elsewhere,
                                margin_stretches(rocket, elsewhere), pt),
                     "notes"),
      "Sombreado: SM de 1 a 2 calibres, o recomendado. Tracejado: 4 calibres; "
      "acima disso, o foguete é superestável. Círculos: onde SM cruza 0, 1, 2 "
      "ou 4. D = 0,5, o valor de dadoscp.txt, fica fora do intervalo. Cinza: "
      "sem veredito, onde as equações não se aplicam.");
}

}  // namespace
}  // namespace cpstab::test
