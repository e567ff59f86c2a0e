// Links and the kept design: a link loads a design or is refused without a
// change, the design kept from the last visit likewise, and the link is
// copied and shared.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage, reload } from "./browser.mjs";
import { EXAMPLE, EXAMPLE_VALUES, NAMES, fileOf, linkOf, linkWith, valuesWith, withValue } from "./designs.mjs";
import { assertShowsNative } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act, followLink, setField, shown } from "./signals.mjs";

export function linksTests({ openPage }) {
  it("opens an address that ends in an empty # as one without a link", async () => {
    const page = await openPage(`${PAGE}#`);
    const view = await shown(page);
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assert.equal(view.message, "");
    await closePage(page);
  });

  const long = "0." + "0".repeat(230) + "35e232";
  it("keeps a long value over a reload", async () => {
    const page = await openPage();
    await setField(page, "CG", long);
    // Once the address and the kept design hold it.
    await shown(page);
    await reload(page);
    const view = await shown(page);
    assert.equal(view.fields[10], long, "the kept design holds it");
    assert.equal(view.message, "");
    await closePage(page);
  });

  it("keeps a long value in its link", async () => {
    const page = await openPage();
    await setField(page, "CG", long);
    const link = (await shown(page)).address;
    await closePage(page);
    const other = await openPage(PAGE + link);
    const view = await shown(other);
    assert.equal(view.fields[10], long, "the link holds it");
    assert.equal(view.message, "");
    assertShowsNative(view, withValue("CG", long));
    await closePage(other);
  });

  it("loads a link followed before the address has caught up with the last change", async () => {
    const page = await openPage();
    await setField(page, "CG", "41.5");
    // A pagehide writes the address at once, as its pause would end, after
    // the link is in the address and before its hashchange is answered.
    const link = linkWith({ CG: "47.36458689397623" });
    await act(page, () =>
      page.evaluate((hash) => {
        location.hash = hash;
        window.dispatchEvent(new Event("pagehide"));
      }, link),
    );
    const view = await shown(page);
    assert.equal(view.fields[10], "47.36458689397623");
    assert.equal(view.verdictClass, "marginal");
    assertShowsNative(view, withValue("CG", "47.36458689397623"));
    await closePage(page);
  });

  const allBut = (name) =>
    NAMES.filter((other) => other !== name).map((other) => [other, valuesWith()[NAMES.indexOf(other)]]);
  const fields = "none of the fields LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX";
  const blanks = "%20".repeat(150);
  const badLinks = [
    [linkOf(allBut("CG")), "it has no value for CG"],
    [linkWith({}) + "&X=1", `it names "X", which is ${fields}`],
    [linkWith({}) + "&S=7", "it gives S twice"],
    [linkOf([...allBut("CG"), ["cg", "35"]]), `it names "cg", which is ${fields}`],
    ["#%%%", `it names "%%%", which is ${fields}`],
    ["#&", "it holds no values"],
    [linkWith({ T: "4" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4"],
    [linkWith({ T: "0" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 0"],
    [linkWith({ T: "2.0" }), 'T must be a whole number, found "2.0"'],
    // A field holds one line: a line end would be dropped from the text.
    [linkWith({ LL: "1\n2" }), 'LL must be one number: "1\\n2" holds two'],
  ];
  // A typed value that does not read is the link's as typed: it opens
  // with its error, as it was when the link was copied.
  const typedWrong = [
    [linkWith({ S: "" }), "S", "", "S must be one number: the field is empty"],
    [
      linkWith({ CG: "5".repeat(1001) }),
      "CG",
      "5".repeat(1001),
      `CG must be a number, found a text longer than 1000 characters: "${"5".repeat(40)}..."`,
    ],
    [
      "#LL=10&T=1&N=3&A=7&B=3&S=5.5&M=4&L=5.85&YFO=50&D=3.3" + blanks + "43&CG=60&DMAX=3.3",
      "D",
      "3.3" + " ".repeat(150) + "43",
      `D must be one number: "3.3${" ".repeat(37)}..." holds two`,
    ],
  ];
  // The page with a design of its own, CG = 41.5, and what it shows.
  const withOwnDesign = async () => {
    const page = await openPage();
    await setField(page, "CG", "41.5");
    return { page, before: await shown(page) };
  };

  for (const [fragment, why] of badLinks)
    it(`refuses a link pasted into the open page without a change: ${why.slice(0, 60)}`, async () => {
      const { page, before } = await withOwnDesign();
      await followLink(page, fragment);
      const view = await shown(page);
      assert.equal(view.message, `This link was not loaded: ${why}.`, fragment.slice(0, 80));
      assert.deepEqual(view.fields, before.fields, fragment.slice(0, 80));
      assert.deepEqual(view.results, before.results, fragment.slice(0, 80));
      assert.equal(view.address, before.address, "the address is the design's again");
      await closePage(page);
    });

  for (const [fragment, name, text, why] of typedWrong)
    it(`loads a link with a text that does not read, with its error: ${why.slice(0, 60)}`, async () => {
      const { page } = await withOwnDesign();
      await followLink(page, fragment);
      const view = await shown(page);
      assert.equal(view.message, "", fragment.slice(0, 80));
      assert.equal(view.fields[NAMES.indexOf(name)], text, fragment.slice(0, 80));
      assert.equal(view.fieldErrors[name], why, fragment.slice(0, 80));
      assert.equal(
        view.address,
        linkOf(NAMES.map((field, i) => [field, view.fields[i]])),
        "the address holds the texts as typed",
      );
      await closePage(page);
    });

  // A good one after a bad one loads, and the message goes; its texts show
  // as the link gives them, and the address then holds them as the data
  // file does.
  it("loads a link pasted into the open page, its texts as it gives them", async () => {
    const { page } = await withOwnDesign();
    await followLink(page, badLinks[0][0]);
    assert.notEqual((await shown(page)).message, "", "a bad link is told");
    await followLink(page, linkWith({ CG: "45", S: "12,5", L: " 7 " }));
    const view = await shown(page);
    assert.deepEqual(view.fields, valuesWith({ CG: "45", S: "12,5", L: " 7 " }));
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.message, "");
    assert.equal(view.address, linkWith({ CG: "45", S: "12.5" }));
    assertShowsNative(view, fileOf(valuesWith({ CG: "45", S: "12.5" })));
    await closePage(page);
  });

  // A bad link that opens the page leaves the worked example.
  for (const [fragment, why] of badLinks.slice(0, 3))
    it(`opens on the worked example from a bad link: ${why}`, async () => {
      const first = await openPage(PAGE + fragment);
      const shownFirst = await shown(first);
      assert.equal(shownFirst.message, `This link was not loaded: ${why}.`);
      assert.deepEqual(shownFirst.fields, EXAMPLE_VALUES);
      await closePage(first);
    });

  const keep = (text) => (page) =>
    page.evaluateOnNewDocument((value) => {
      // Not in the blank document a new page starts with.
      if (location.protocol === "file:" && !sessionStorage.getItem("kept")) {
        localStorage.setItem("cpstab.design", value);
        sessionStorage.setItem("kept", "yes");
      }
    }, text);
  const fragment = (changes) => linkWith(changes).slice(1);
  const badKept = [
    ["", "it holds no values"],
    ["[1, 2", `it names "[1, 2", which is ${fields}`],
    ['["10"]', `it names "[\\"10\\"]", which is ${fields}`],
    ['{"LL":"10"}', `it names "{\\"LL\\":\\"10\\"}", which is ${fields}`],
    [fragment({ T: "7" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 7"],
    [fragment({}) + "&CG=1", "it gives CG twice"],
  ];
  for (const [text, why] of badKept)
    it(`refuses a bad kept design and opens on the worked example: ${why}`, async () => {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, `The design kept from your last visit was not loaded: ${why}.`, text);
      assert.deepEqual(view.fields, EXAMPLE_VALUES, text);
      assertShowsNative(view, EXAMPLE, text);
      await closePage(page);
    });

  it("says both when a bad link opens the page over a bad kept design", async () => {
    const neither = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ T: "7" })) });
    assert.equal(
      (await shown(neither)).message,
      "This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4. The design kept from your last visit was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 7.",
    );
    assert.deepEqual((await shown(neither)).fields, EXAMPLE_VALUES);
    await closePage(neither);
  });

  it("opens on the kept design when a bad link opens the page, and says so", async () => {
    const both = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ CG: "40" })) });
    const view = await shown(both);
    assert.equal(view.message, "This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4.");
    assert.deepEqual(view.fields, valuesWith({ CG: "40" }));
    await closePage(both);
  });

  // Earlier versions kept a link's fragment, and first a JSON list of the
  // twelve texts.
  for (const [form, text] of [
    ["a link's values", fragment({ CG: "40" })],
    ["the first version's JSON list", JSON.stringify(valuesWith({ CG: "40" }))],
    ["the texts as typed", JSON.stringify({ language: "en", texts: valuesWith({ CG: "40" }) })],
  ])
    it(`opens on a design kept as ${form}`, async () => {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, "", text);
      assert.deepEqual(view.fields, valuesWith({ CG: "40" }), text);
      await closePage(page);
    });

  // A kept text that does not read comes back as it was, with its error.
  for (const [text, name, why] of [
    [fragment({ S: "12 5" }), "S", 'S must be one number: "12 5" holds two'],
    [JSON.stringify(valuesWith({ N: "3.5" })), "N", 'N must be a whole number, found "3.5"'],
  ])
    it(`opens on a kept design with its error: ${why}`, async () => {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, "", text);
      assert.deepEqual(view.invalid, [name], text);
      assert.equal(view.fieldErrors[name], why, text);
      await closePage(page);
    });

  it("works where storage is refused", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          Object.defineProperty(window, "localStorage", {
            get() {
              throw new DOMException("refused", "SecurityError");
            },
          });
        }),
    });
    const view = await shown(page);
    assertShowsNative(view, EXAMPLE);
    assert.equal(
      view.message,
      "This browser keeps no data for the page: the design will not survive a reload, but its link will.",
    );
    await setField(page, "CG", "40");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  // A page whose clipboard takes the link, or refuses it once the page's
  // refuseCopy is set.
  const withClipboard = () =>
    openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.copied = [];
          Object.defineProperty(navigator, "clipboard", {
            value: {
              writeText: async (text) => {
                if (window.refuseCopy) throw new DOMException("refused", "NotAllowedError");
                window.copied.push(text);
              },
            },
          });
        }),
    });

  it("copies the link and says so", async () => {
    const page = await withClipboard();
    await setField(page, "CG", "42");
    await act(page, () => page.click("#copy-link"));
    assert.equal(
      (await shown(page)).message,
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    );
    assert.deepEqual(await page.evaluate(() => window.copied), [PAGE + linkWith({ CG: "42" })]);
    await closePage(page);
  });

  it("says where the link could not be copied", async () => {
    const page = await withClipboard();
    await setField(page, "CG", "42");
    await page.evaluate(() => (window.refuseCopy = true));
    await act(page, () => page.click("#copy-link"));
    assert.equal((await shown(page)).message, "The link could not be copied here: copy it from the address bar.");
    await closePage(page);
  });

  it("shares the link and the data file where the browser can share", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.shared = [];
          navigator.canShare = (data) => Array.isArray(data.files);
          navigator.share = async (data) => {
            window.shared.push({
              url: data.url,
              files: await Promise.all(
                (data.files ?? []).map(async (file) => ({ name: file.name, text: await file.text() })),
              ),
            });
          };
        }),
    });
    await setField(page, "CG", "42");
    assert.equal(await page.$eval("#share", (button) => button.hidden), false);
    await act(page, () => page.click("#share"));
    assert.equal((await shown(page)).message, "The design was shared.");
    assert.deepEqual(await page.evaluate(() => window.shared), [
      { url: PAGE + linkWith({ CG: "42" }), files: [{ name: "dadoscp.txt", text: withValue("CG", "42") }] },
    ]);
    await closePage(page);
  });

  it("hides Share where the browser cannot share", async () => {
    const without = await openPage(PAGE, {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => delete Navigator.prototype.share),
    });
    assert.equal(await without.$eval("#share", (button) => button.hidden), true);
    await closePage(without);
  });
}
