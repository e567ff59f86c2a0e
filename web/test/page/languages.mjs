// The page in Brazilian Portuguese and in English: each speaks with no word
// of the other, gives the same numbers, and the choice between them is kept
// with the design.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";
import { closePage, waitForFirstDesign } from "./browser.mjs";
import { EXAMPLE, NAMES, linkWith, withValue } from "./designs.mjs";
import { cpstab, cpstabDraw, lines, withoutPrefix } from "./native.mjs";
import { PAGE, SOURCE } from "./setup.mjs";
import { act, download, openFile, setField, shown } from "./signals.mjs";

// The messages of the Portuguese catalog, [English, Portuguese], from its
// PO file: every word the page shows in either language is one of them.
function catalogMessages() {
  const text = readFileSync(join(SOURCE, "po", "pt_BR.po"), "utf8");
  const unquote = (line) => JSON.parse(line.trim());
  const pairs = [];
  for (const entry of text.split(/\n\s*\n/)) {
    const parts = { msgid: "", msgstr: "" };
    let key = null;
    for (const line of entry.split("\n")) {
      const start = line.match(/^(msgid|msgstr) (".*")$/);
      if (start) [key, parts[start[1]]] = [start[1], unquote(start[2])];
      else if (key && line.startsWith('"')) parts[key] += unquote(line);
      else if (!line.startsWith("#")) key = null;
    }
    if (parts.msgid && parts.msgstr) pairs.push([parts.msgid, parts.msgstr]);
  }
  return pairs;
}

// The words of one language's messages that the other's never use: an
// English word of the catalog shown in the Portuguese page is a message
// left untranslated, and the reverse a message shown in the wrong language.
// Names of fields and results (LL, XCP) and file names are in both.
const wordsOf = (text) => new Set((text.toLowerCase().match(/\p{L}{3,}/gu) ?? []).filter(Boolean));
function onlyWords() {
  const messages = catalogMessages();
  const english = wordsOf(messages.map(([message]) => message.replace(/\{\w+\}/g, " ")).join(" "));
  const portuguese = wordsOf(messages.map(([, translation]) => translation.replace(/\{\w+\}/g, " ")).join(" "));
  return {
    en: new Set([...english].filter((word) => !portuguese.has(word))),
    pt: new Set([...portuguese].filter((word) => !english.has(word))),
  };
}
const ONLY = onlyWords();
// The words of the text that belong to the other language alone.
const foreignWords = (text, language) =>
  [...wordsOf(text)].filter((word) => ONLY[language === "pt" ? "en" : "pt"].has(word));

// The cases of the documented lines' table (tests/checks/check_documented_lines.py)
// that a data file opened in the page shows: each advice line and
// diagnostic in both languages.
const DOCUMENTED_CASES = [
  ["decimal comma in LL", "10,5\n2 3\n8 4 6 5 7 50 4 35 4\n"],
  ["a second number on line 1", "10 20\n2 3\n8 4 6 5 7 50 4 35 4\n"],
  ["zero nose length", withValue("LL", "0")],
  ["NaN diameter", withValue("D", "NaN")],
  ["negative tip chord", withValue("B", "-4")],
  ["two fins", withValue("N", "2")],
  ["mid-chord line far off", withValue("L", "12")],
  ["fins on the nose", withValue("YFO", "5")],
  ["centre of gravity ahead of the tip", withValue("CG", "-5")],
  ["centre of gravity in the nose cone", withValue("CG", "4")],
  ["centre of gravity behind the rocket", withValue("CG", "60")],
  ["CG and DMAX swapped", "10\n2 3\n8 4 6 5 7 50 4 4 35\n"],
  ["D and CG swapped", "10\n2 3\n8 4 6 5 7 50 35 4 4\n"],
  ["fins in mm on a body in cm", "10\n1 3\n70 30 55 40 58.5 50 3.3 43 3.3\n"],
  ["tiny fins: the target in the nose cone", "10\n1 3\n7 3 0.6 4 2.09 50 3.3 45 3.3\n"],
  ["infinite nose", withValue("LL", "inf")],
  ["margin of -1.5", withValue("CG", "53.36458689397623")],
  ["margin of 0.6", withValue("CG", "44.96458689397623")],
  ["decimal comma among the fin values", "10\n2 3\n8 4 6,5 5 7 50 4 35 4\n"],
  ["empty", ""],
  ["the T N line left out", "10\n8 4 6 5 7 50 4 35 4\n"],
  ["eight fin values", "10\n2 3\n8 4 6 5 7 50 4 35\n"],
  ["fin count 3.5", withValue("N", "3.5")],
  ["a unit", withValue("A", "8cm")],
  ["fin count beyond 32 bits", withValue("N", "2147483648")],
  ["a real beyond doubles", withValue("S", "1e400")],
  ["shape code 4", withValue("T", "4")],
  ["an empty entry", "10\n2,,3\n8 4 6 5 7 50 4 35 4\n"],
  ["a slash", "10\n2 3\n8 4 6 /\n5 7 50 4 35 4\n"],
  ["a bad repeat count", withValue("A", "0*8")],
];

export function languageTests({ kind, openPage }) {
  describe(`the page in Portuguese and English in ${kind}`, () => {
    // Everything the page shows in words: its text, the names and titles
    // that assistive technology reads, the figure's and the drawing's
    // words, the lists' choices and the printed card's date.
    const wordsShown = (page) =>
      page.evaluate(() =>
        [
          document.title,
          document.body.innerText,
          ...[...document.querySelectorAll("[aria-label], [title]")].flatMap((node) => [
            node.getAttribute("aria-label") ?? "",
            node.getAttribute("title") ?? "",
          ]),
          ...[
            ...document.querySelectorAll("#geometry title, #geometry desc, #geometry text, #drawing text, option"),
          ].map((node) => node.textContent),
          document.getElementById("card-date").textContent,
        ].join("\n"),
      );
    const languageOf = (page) =>
      page.evaluate(() => ({
        lang: document.documentElement.lang,
        pressed: [...document.querySelectorAll("#languages [aria-pressed='true']")].map((node) => node.id),
        kept: localStorage.getItem("cpstab.language"),
      }));
    const TAGS = { en: "en", pt: "pt-BR" };
    const BUTTONS = { en: "language-en", pt: "language-pt_BR" };
    // A result as the page shows it, read back as a double.
    const doubleOf = (text) => Number(text.replace(",", "."));

    for (const language of ["en", "pt"])
      it(`speaks the browser's language, ${language}, with no word of the other, in results, in advice and with a field in error`, async () => {
        const page = await openPage(PAGE + linkWith({ CG: "45" }), { language });
        assert.deepEqual(await languageOf(page), { lang: TAGS[language], pressed: [BUTTONS[language]], kept: null });
        const withResults = await shown(page);
        assert.ok(withResults.advice.length > 0, `${language}: the marginal design's advice`);
        assert.deepEqual(foreignWords(await wordsShown(page), language), [], `${language}: with results`);
        await setField(page, "S", "12 5");
        const withError = await shown(page);
        assert.notEqual(withError.fieldErrors.S, "", `${language}: S in error`);
        assert.deepEqual(foreignWords(await wordsShown(page), language), [], `${language}: a field in error`);
        await closePage(page);
      });

    for (const [name, data] of DOCUMENTED_CASES)
      it(`gives the documented diagnostic and advice lines in Portuguese, and the same numbers in both: ${name}`, async () => {
        const pages = { en: await openPage(PAGE), pt: await openPage(PAGE, { language: "pt" }) };
        const seen = {};
        for (const language of ["en", "pt"]) {
          await openFile(pages[language], "dadoscp.txt", data);
          const view = await shown(pages[language]);
          // A file refused is told in the status message; one taken, in the
          // advice and the diagnostic.
          const message = view.message.startsWith(language === "en" ? "Opened " : "dadoscp.txt foi aberto")
            ? []
            : [view.message];
          seen[language] = { ...view, lines: [...message, ...view.advice, view.diagnostic].filter(Boolean) };
        }
        const { en, pt } = seen;
        assert.ok(en.lines.length > 0, `${name}: a documented line`);
        assert.equal(pt.lines.length, en.lines.length, `${name}: as many lines in Portuguese`);
        pt.lines.forEach((line, k) => {
          assert.notEqual(line, en.lines[k], `${name}: translated`);
          assert.deepEqual(foreignWords(line, "pt"), [], `${name}: ${line}`);
          assert.deepEqual(foreignWords(en.lines[k], "en"), [], `${name}: ${en.lines[k]}`);
        });
        const run = cpstab(data);
        if (run.status === 0) {
          assert.deepEqual(en.results, run.out.trim().split(" "), `${name}: the results`);
          assert.deepEqual(en.advice, lines(run.err).map(withoutPrefix), `${name}: the advice`);
          assert.deepEqual(
            pt.results.map((text) => doubleOf(text)),
            en.results.map((text) => Number(text)),
            `${name}: the same doubles`,
          );
          assert.ok(
            pt.results.every((text, k) => Object.is(doubleOf(text), Number(en.results[k]))),
            `${name}: the same doubles, signed zeros included`,
          );
          assert.equal(pt.dataFile, en.dataFile, `${name}: the same data file`);
          assert.deepEqual(
            pt.results,
            en.results.map((text) => text.replace(".", ",")),
            `${name}: written with a decimal comma`,
          );
        }
        for (const page of Object.values(pages)) await closePage(page);
      });

    it("switches between English and Português, keeps the choice with the design, and keeps the link", async () => {
      const page = await openPage(PAGE + linkWith({ CG: "40" }));
      const english = await shown(page);
      // The language shown, pressed again, is no choice: nothing is kept
      // and the page stays as it is.
      await page.click(`#${BUTTONS.en}`);
      assert.deepEqual(await languageOf(page), { lang: "en", pressed: [BUTTONS.en], kept: null });
      await setField(page, "CG", "39");
      await shown(page);
      const choose = async (language) => {
        await Promise.all([page.waitForNavigation(), page.click(`#${BUTTONS[language]}`)]);
        await waitForFirstDesign(page);
        return shown(page);
      };
      // A change just made goes with the page into the other language,
      // though the address may not hold it yet.
      await setField(page, "CG", "40");
      const portuguese = await choose("pt");
      assert.deepEqual(await languageOf(page), { lang: "pt-BR", pressed: [BUTTONS.pt], kept: "pt_BR" });
      assert.equal(portuguese.address, english.address, "the same link");
      assert.deepEqual(portuguese.fields, english.fields);
      assert.deepEqual(portuguese.dataFile, english.dataFile);
      assert.deepEqual(portuguese.results.map(doubleOf), english.results.map(Number));
      assert.match(portuguese.verdict, /^Estável: a margem é de /);
      // The choice and the design are kept: a new visit without a link
      // shows them.
      const again = await page.ownContext.newPage();
      await again.goto(PAGE);
      await waitForFirstDesign(again);
      assert.equal(await again.evaluate(() => document.documentElement.lang), "pt-BR");
      assert.deepEqual((await shown(again)).fields, english.fields);
      await again.close();
      const back = await choose("en");
      assert.deepEqual(await languageOf(page), { lang: "en", pressed: [BUTTONS.en], kept: "en" });
      assert.equal(back.verdict, english.verdict);
      assert.equal(back.address, english.address);
      await closePage(page);
    });

    it("saves rocket.svg as cpstab-draw draws it with its words in Portuguese, and computes L with a decimal comma", async () => {
      const page = await openPage(PAGE, { language: "pt" });
      const view = await shown(page);
      assert.match(view.drawing, /SM = 3,09 calibres/);
      const saved = (await download(page, "#save-drawing", "rocket.svg")).toString("utf8");
      const console = cpstabDraw(EXAMPLE).drawing.toString("utf8");
      assert.match(saved, /SM = 3,09 calibres/);
      // The same drawing but for its words, and for the caption's lines and
      // the height they take.
      const withoutWords = (svg) =>
        svg
          .replace(/(<(title|text)[^>]*>)[^<]*(<\/\2>)/g, "$1$3")
          .replace(/<g id="caption">[\s\S]*?<\/g>/, "")
          .replace(/ (height|viewBox)="[^"]*"/g, "");
      assert.equal(withoutWords(saved), withoutWords(console));
      assert.notEqual(saved, console);
      await setField(page, "L", "");
      await act(page, () => page.click("#compute-L"));
      const computed = await shown(page);
      assert.equal(computed.fields[NAMES.indexOf("L")], "6,708203932499369");
      assert.equal(computed.message, "L agora é 6,708203932499369, a linha de meia corda que A, B, S e M dão.");
      await closePage(page);
    });
  });
}
