# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_discs'
#

DROP TABLE IF EXISTS `vr_discs`;

CREATE TABLE `vr_discs` (
  `DS_ID` int(11) unsigned NOT NULL auto_increment,
  `DS_IS_AUDIO` int(2) unsigned default '0',
  `DS_IS_VIDEO` int(2) unsigned default '0',
  `DS_IS_DATA` int(2) unsigned default '0',
  `DS_CAPACITY` mediumtext default NULL,
  `DS_TYPE` mediumtext default NULL,
  `DS_ITEMS` mediumtext default NULL,
  `DS_INDEX` int(11) unsigned NOT NULL default '0',
  `DS_COUNTRY` mediumtext default NULL,
  `DS_CURRENCY` mediumtext default NULL,
  `DS_QUALITY` mediumtext default NULL,
  `DS_DONATOR` mediumtext default NULL,
  `DS_CREATED` date default NULL,
  `DS_INCOME` date default NULL,
  `DS_IS_PRICE` int(2) unsigned default '0',
  `DS_PRICE` double default '0',
  `DS_IS_YEAR` int(2) unsigned default '0',
  `DS_YEAR` int(11) NOT NULL default '0',
  `DS_COMMENTS` mediumtext default NULL,
  `DS_CUSTOM_FIELD1` mediumtext default NULL,
  `DS_CUSTOM_FIELD2` mediumtext default NULL,
  `DS_CUSTOM_FIELD3` mediumtext default NULL,
  `DS_CUSTOM_FIELD4` mediumtext default NULL,
  `DS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`DS_ID`),
  UNIQUE KEY `DS_ID` (`DS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;



#
# Table structure for table 'vr_images'
#

DROP TABLE IF EXISTS `vr_images`;

CREATE TABLE `vr_images` (
  `IS_ID` int(11) unsigned NOT NULL auto_increment,
  `IS_COLLECTIBLE_INDEX` float default NULL,
  `IS_TITLE` text default NULL,
  `IS_URL` text default NULL,
  `IS_TYPE` text default NULL,
  `IS_COMMENTS` text default NULL,
  `IS_COPYRIGHTS` text default NULL,
  `IS_IS_SPECIMEN` int(2) unsigned default '0',
  `IS_IS_SAMPLE` int(2) unsigned default '0',
  `IS_IMAGE` longblob default NULL,
  PRIMARY KEY  (`IS_ID`),
  UNIQUE KEY `IS_ID` (`IS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_discs'
#

INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`,`IS_IMAGE`) VALUES(4000000000,"Face",NULL,NULL,NULL,NULL,0,0,0x0027225cff);
INSERT INTO `vr_discs` (`DS_IS_AUDIO`,`DS_IS_VIDEO`,`DS_IS_DATA`,`DS_CAPACITY`,`DS_TYPE`,`DS_ITEMS`,`DS_INDEX`,`DS_COUNTRY`,`DS_CURRENCY`,`DS_QUALITY`,`DS_DONATOR`,`DS_CREATED`,`DS_INCOME`,`DS_IS_PRICE`,`DS_PRICE`,`DS_IS_YEAR`,`DS_YEAR`,`DS_COMMENTS`,`DS_CUSTOM_FIELD1`,`DS_CUSTOM_FIELD2`,`DS_CUSTOM_FIELD3`,`DS_CUSTOM_FIELD4`,`DS_CUSTOM_FIELD5`) VALUES(1,0,1,"700 MB","CD; \"R\"","Track 1\r\nΤραγούδι 2",4000000000,"Ελλάδα","Mark","VF; fine",NULL,"2020-01-31","2021-03-04",1,12.50,1,-50,"{\\rtf1\\deftab708\\pard\\plain multi\\par line; \'quoted\'}",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_discs` (`DS_IS_AUDIO`,`DS_IS_VIDEO`,`DS_IS_DATA`,`DS_CAPACITY`,`DS_TYPE`,`DS_ITEMS`,`DS_INDEX`,`DS_COUNTRY`,`DS_CURRENCY`,`DS_QUALITY`,`DS_DONATOR`,`DS_CREATED`,`DS_INCOME`,`DS_IS_PRICE`,`DS_PRICE`,`DS_IS_YEAR`,`DS_YEAR`,`DS_COMMENTS`,`DS_CUSTOM_FIELD1`,`DS_CUSTOM_FIELD2`,`DS_CUSTOM_FIELD3`,`DS_CUSTOM_FIELD4`,`DS_CUSTOM_FIELD5`) VALUES(0,0,0,NULL,NULL,NULL,2,NULL,NULL,NULL,NULL,"2022-06-15",NULL,0,0,0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
