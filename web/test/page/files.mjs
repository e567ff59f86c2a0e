// Opening and saving files: an opened file shows what cpstab prints for it
// and is saved with its own text kept, and a file the reader refuses leaves
// the fields.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { EXAMPLE, EXAMPLE_VALUES, linkWith, withValue } from "./designs.mjs";
import { assertShowsNative, cpstab, cpstabDraw, lines, withoutPrefix } from "./native.mjs";
import { PAGE, SOURCE } from "./setup.mjs";
import { act, download, followLink, openFile, setField, shown } from "./signals.mjs";

const examples = readdirSync(join(SOURCE, "examples"), { recursive: true })
  .filter((file) => file.endsWith("dadoscp.txt"))
  .map((file) => [`examples/${file}`, readFileSync(join(SOURCE, "examples", file))]);
const utf16 = (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]);
const FILES = [
  ...examples,
  ["unstable", Buffer.from(withValue("CG", "60"))],
  ["marginal", Buffer.from(withValue("CG", "45"))],
  ["no fins", Buffer.from(withValue("N", "0"))],
  ["a decimal comma", Buffer.from("10,5\n2 3\n8 4 6 5 7 50 4 35 4\n")],
  ["overstable", Buffer.from(withValue("CG", "-5"))],
  ["UTF-16 with a byte-order mark", utf16(EXAMPLE.replaceAll("\n", "\r\n"))],
  // Longer than the half of the reader's buffer that UTF-16 is read into.
  ["UTF-16 over 32 KiB", utf16(`10 ${"x".repeat(20000)}\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n`)],
  ["CR LF", Buffer.from(EXAMPLE.replaceAll("\n", "\r\n"))],
  ["a UTF-8 byte-order mark and notes", Buffer.from("\ufeff10 c\u00f4ne\n2 3\n8 4 6 5 7 50 4 35 4\n")],
  ["repeat counts and values in their own forms", Buffer.from("1.0D1\n2*3\n8 4 6 5 7 50 2*4. 35 +4\n")],
];

export function filesTests({ openPage }) {
  // A page for each file: Chromium stops saving after some files in a row.
  for (const [name, data] of FILES)
    it(`shows for an opened file what cpstab prints, and saves it as it was: ${name}`, async () => {
      const page = await openPage();
      await openFile(page, "dadoscp.txt", data);
      const view = await shown(page);
      assert.equal(view.message, "Opened dadoscp.txt.", name);
      assertShowsNative(view, data, name);
      assert.equal(
        view.saveNote,
        "Save dadoscp.txt keeps the text of dadoscp.txt, its notes and line ends included, and writes only the values that changed.",
        name,
      );
      const saved = await download(page, "#save-data", "dadoscp.txt");
      assert.ok(saved.equals(data), `${name}: saved byte for byte`);
      const drawing = await download(page, "#save-drawing", "rocket.svg");
      assert.ok(drawing.equals(cpstabDraw(data).drawing), `${name}: the drawing is cpstab-draw's`);
      await closePage(page);
    });

  {
    const cases = [
      [
        "notes after the values",
        readFileSync(join(SOURCE, "examples", "conical", "dadoscp.txt")),
        ["CG", "44.5"],
        "10              LL: conical nose cone, 10 cm long\n1 3             T N: shape 1 (conical), three fins\n7 3 5.5 4 5.85 50 3.3 44.5 3.3    A B S M L YFO D CG DMAX, in cm\n",
      ],
      [
        "line ends of CR, blank and LF, and comment lines",
        Buffer.from("10 nose\r \n2 3\r \n8 4 6 5 7 50 4 35 4\r \n# balsa fins\r \n# motor C6-5\r \n"),
        ["LL", "12,5"],
        "12.5 nose\r \n2 3\r \n8 4 6 5 7 50 4 35 4\r \n# balsa fins\r \n# motor C6-5\r \n",
      ],
      [
        "values spread over lines in the file's own way",
        Buffer.from("10\n\n2\n3\n8 4 6\n5 7\n50 4\n35\n4 end\n"),
        ["YFO", "52"],
        "10\n\n2\n3\n8 4 6\n5 7\n52 4\n35\n4 end\n",
      ],
      [
        "a repeat count, written out once one of its values changes",
        Buffer.from("10\n2 3\n8 4 6 5 7 50 3*4 fins\n"),
        ["CG", "30"],
        "10\n2 3\n8 4 6 5 7 50 4 30 4 fins\n",
      ],
      [
        "values in the file's own forms, kept where they did not change",
        Buffer.from("1.0D1\n+2 3\n8 4 6 5 7 50 4 35 4.0\n"),
        ["CG", "36"],
        "1.0D1\n+2 3\n8 4 6 5 7 50 4 36 4.0\n",
      ],
      [
        "UTF-16 with notes",
        utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6 5 7 50 4 35 4 \u2192 fins\r\n"),
        ["S", "6.5"],
        utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6.5 5 7 50 4 35 4 \u2192 fins\r\n"),
      ],
    ];
    for (const [name, data, [field, text], expected] of cases)
      it(`saves an opened file with its values changed and its notes, comment lines and line ends kept: ${name}`, async () => {
        const page = await openPage();
        await openFile(page, "rocket.txt", data);
        await setField(page, field, text);
        const view = await shown(page);
        assert.equal(
          view.saveNote,
          "Save dadoscp.txt keeps the text of rocket.txt, its notes and line ends included, and writes only the values that changed.",
          name,
        );
        const saved = await download(page, "#save-data", "dadoscp.txt");
        assert.deepEqual(saved, Buffer.isBuffer(expected) ? expected : Buffer.from(expected), name);
        assertShowsNative(view, saved, name);
        await closePage(page);
      });
  }

  it("forgets the opened file's text once a link is loaded", async () => {
    const page = await openPage();
    await openFile(page, "rocket.txt", readFileSync(join(SOURCE, "examples", "conical", "dadoscp.txt")));
    await followLink(page, linkWith({ CG: "36" }));
    assert.equal((await shown(page)).saveNote, "");
    await setField(page, "CG", "37");
    assert.equal((await shown(page)).saveNote, "");
    const saved = await download(page, "#save-data", "dadoscp.txt");
    assert.equal(saved.toString("utf8"), withValue("CG", "37"));
    await closePage(page);
  });

  it("says beside Save when it cannot keep the opened file's text", async () => {
    // UTF-16 that ends in half a character, after every value.
    const cut = Buffer.concat([utf16("10 nose\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n"), Buffer.from("x")]);
    const page = await openPage();
    await openFile(page, "fusée.txt", cut);
    let view = await shown(page);
    assert.equal(view.message, "Opened fusée.txt.");
    assertShowsNative(view, cut);
    const note =
      "Save dadoscp.txt writes a new file of the values alone, without the notes of fusée.txt: fusée.txt: the file is UTF-16 text (it starts with a byte-order mark) but ends in the middle of a character: it holds an odd number of bytes.";
    assert.equal(view.saveNote, note);
    await setField(page, "CG", "36");
    view = await shown(page);
    assert.equal(view.saveNote, note);
    const saved = await download(page, "#save-data", "dadoscp.txt");
    assert.equal(saved.toString("utf8"), withValue("CG", "36"));
    await closePage(page);
  });

  // A page that counts what it hands the browser to save, with S in error.
  const withoutResults = async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const made = URL.createObjectURL;
          window.savedCount = 0;
          URL.createObjectURL = (blob) => {
            window.savedCount += 1;
            return made(blob);
          };
        }),
    });
    await setField(page, "S", "12 5");
    return page;
  };

  it("saves no data file for a design without results, and says why", async () => {
    const page = await withoutResults();
    await act(page, () => page.click("#save-data"));
    assert.equal((await shown(page)).message, 'dadoscp.txt was not saved: S must be one number: "12 5" holds two.');
    assert.equal(await page.evaluate(() => window.savedCount), 0, "nothing was handed to the browser to save");
    await setField(page, "S", "6");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  it("saves no drawing for a design without results, and says why", async () => {
    const page = await withoutResults();
    await act(page, () => page.click("#save-drawing"));
    assert.equal((await shown(page)).message, 'There is no drawing to save: S must be one number: "12 5" holds two.');
    assert.equal(await page.evaluate(() => window.savedCount), 0, "nothing was handed to the browser to save");
    await setField(page, "S", "6");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  // The page with a design of its own, CG = 40, and what it shows.
  const withOwnDesign = async () => {
    const page = await openPage();
    await setField(page, "CG", "40");
    return { page, before: await shown(page) };
  };
  const refused = [
    [
      Buffer.from(withValue("A", "8cm")),
      'rocket.txt:3: A (fin root chord) must be a number, found "8cm"; the file takes plain numbers, all lengths in one unit that it does not name: write 8. The fields are as they were.',
    ],
    [
      Buffer.from("10\n2 3\n8 4 6 5 7 50 4 35\n"),
      "rocket.txt: the file ends after line 3, before DMAX (ninth value of the fin line, not used): the values read were LL = 10 (line 1), T = 2 and N = 3 (line 2), A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50, D = 4 and CG = 35 (line 3); DMAX is missing; if a missing value belongs earlier, each value after the gap was taken for the field before its own, so add it in its place; it needs 12 values: LL; T N; A B S M L YFO D CG DMAX. The fields are as they were.",
    ],
  ];
  for (const [data, message] of refused)
    it(`refuses a file the reader refuses, leaving the fields: ${message.slice(0, 60)}`, async () => {
      const { page, before } = await withOwnDesign();
      await openFile(page, "rocket.txt", data);
      const view = await shown(page);
      // The reader's own diagnostic, with the file's name.
      assert.equal(
        message,
        `${withoutPrefix(lines(cpstab(data).err).join(" ")).replace(/^dadoscp\.txt/, "rocket.txt")}. The fields are as they were.`,
      );
      assert.equal(view.message, message);
      assert.deepEqual(view.fields, before.fields);
      assert.deepEqual(view.results, before.results);
      await closePage(page);
    });

  // The example, and a note after its values up to 1 MiB exactly.
  const mib = 1024 * 1024;
  const exactly = Buffer.alloc(mib, "x");
  Buffer.from("10\n2 3\n8 4 6 5 7 50 4 35 4 ").copy(exactly);
  exactly[mib - 1] = 0x0a;

  it("refuses a file over 1 MiB, leaving the fields", async () => {
    const { page, before } = await withOwnDesign();
    assert.equal(exactly.length, mib);
    await openFile(page, "big.txt", Buffer.concat([exactly, Buffer.from("x")]));
    const view = await shown(page);
    assert.equal(
      view.message,
      "big.txt is 1048577 bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.",
    );
    assert.deepEqual(view.fields, before.fields);
    await closePage(page);
  });

  it("opens a file of exactly 1 MiB", async () => {
    const { page } = await withOwnDesign();
    await openFile(page, "big.txt", exactly);
    const view = await shown(page);
    assert.equal(view.message, "Opened big.txt.");
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assertShowsNative(view, exactly);
    await setField(page, "CG", "41");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });
}
