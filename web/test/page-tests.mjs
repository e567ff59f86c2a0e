// The page in a headless browser, Chromium or Firefox, as a person uses
// it: what it shows for each file, field, link and kept design equals what
// the native programs print for the data file it makes, it judges only
// values that were given, and saving, reloading, links and hostile input
// behave; the verdict stays in view while a field is edited, on a phone's
// screen and a desktop's, the drawing is readable at every width, the
// dimension figure follows the field being typed in, the unit labels what
// the page shows, Compute L, the margin in percent of the length, the
// printed card, light and dark, the live region, the drawing's text, what
// axe-core finds, and the keyboard. Every step waits for the page's own
// signal that it has answered (data-settled on the body, data-updates for
// a design shown), never for a time.
//
// The tests of each feature are in a file of page/, and the helpers they
// share (the environment, the designs, the native programs, the browser
// and the page's signals) in files of their own there. One browser of the
// kind named serves every test.
import { rmSync } from "node:fs";
import { after, before, describe } from "node:test";
import { appearanceTests } from "./page/appearance.mjs";
import { browserSession } from "./page/browser.mjs";
import { drawingChangeTests } from "./page/drawing-changes.mjs";
import { drawingTests } from "./page/drawing.mjs";
import { exploreTests } from "./page/explore.mjs";
import { fieldsTests } from "./page/fields.mjs";
import { filesTests } from "./page/files.mjs";
import { formsTests } from "./page/forms.mjs";
import { inViewTests } from "./page/in-view.mjs";
import { keyboardTests } from "./page/keyboard.mjs";
import { languageTests } from "./page/languages.mjs";
import { layoutTests } from "./page/layout.mjs";
import { linksTests } from "./page/links.mjs";
import { plotInputTests } from "./page/plot-input.mjs";
import { readableTests } from "./page/readable.mjs";
import { resultsTests } from "./page/results.mjs";
import { roundingTests } from "./page/rounding.mjs";
import { scratch } from "./page/setup.mjs";
import { sharingTests } from "./page/sharing.mjs";
import { wordsTests } from "./page/words.mjs";
import { typedTests } from "./page/typed.mjs";

export function pageTests(kind) {
  const session = browserSession(kind);
  before(() => session.start());
  after(async () => {
    await session.stop();
    rmSync(scratch, { recursive: true, force: true });
  });

  describe(`the page in ${kind}`, () => {
    resultsTests(session);
    fieldsTests(session);
    formsTests(session);
    linksTests(session);
    sharingTests(session);
    filesTests(session);
    drawingTests(session);
    drawingChangeTests(session);
    appearanceTests(session);
    layoutTests(session);
    inViewTests(session);
    readableTests(session);
    keyboardTests(session);
    exploreTests(session);
    plotInputTests(session);
    roundingTests(session);
    typedTests(session);
  });
  languageTests(session);
  wordsTests(session);
}
