// The page's browser tests in headless Chromium.
import { pageTests } from "./page-tests.mjs";

pageTests("chromium");
