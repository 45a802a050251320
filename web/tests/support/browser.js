// A headless browser from Debian's packages, driven by playwright-core
// (which brings no browser of its own), with a fresh profile and none of
// the background connections a closed network refuses: Chromium, or
// Firefox ESR over WebDriver BiDi (playwright's "moz-firefox" channel). The
// engine is ZELVA_BROWSER's, Chromium unless it says "firefox".

import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, firefox } from 'playwright-core';

export const ENGINE = process.env.ZELVA_BROWSER === 'firefox' ? 'firefox' : 'chromium';

const CHROMIUM = process.env.ZELVA_CHROMIUM ?? '/usr/bin/chromium';
const FIREFOX = process.env.ZELVA_FIREFOX ?? '/usr/bin/firefox-esr';

const CHROMIUM_FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Beside the preferences playwright gives every Firefox profile (no
// updates, telemetry, safe browsing or connectivity checks): no look for a
// captive portal either.
const FIREFOX_PREFERENCES = {
  'network.captive-portal-service.enabled': false,
};

const COMMON = {
  headless: true,
  acceptDownloads: true,
  viewport: { width: 1400, height: 1000 },
};

// Resolves to { context, close() }: a persistent context over a
// profile of its own, removed on close. `args` are Chromium's flags beside
// the usual ones. In Firefox the context's `downloads` names the folder
// the browser saves downloads in (see harness.js's downloaded()).
export async function launchBrowser({ args = [] } = {}) {
  const profile = await mkdtemp(join(tmpdir(), `zelva-${ENGINE}-`));
  let context;
  if (ENGINE === 'firefox') {
    const downloads = join(profile, 'downloads');
    context = await firefox.launchPersistentContext(join(profile, 'profile'), {
      ...COMMON,
      channel: 'moz-firefox',
      executablePath: FIREFOX,
      downloadsPath: downloads,
      firefoxUserPrefs: FIREFOX_PREFERENCES,
    });
    context.downloads = downloads;
  } else {
    context = await chromium.launchPersistentContext(profile, {
      ...COMMON,
      executablePath: CHROMIUM,
      args: [...CHROMIUM_FLAGS, ...args],
    });
  }
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
